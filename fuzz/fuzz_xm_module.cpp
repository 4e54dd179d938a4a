// The XM reader on any file. Whatever it accepts keeps the song's invariants (plus the XM-mode ones: mono
// samples, at most 16 per instrument, a restart position inside the song) and is saved stably: once the song
// has been through the writer and the reader, saving, loading and saving again gives the same bytes.
#include "core/song_state.h"
#include "file_fuzzing.h"
#include "formats/modules/xm_module.h"

using namespace qv2;

namespace {

void checkXMSong() {
    fuzz::CheckSongInvariants();
    fuzz::Require(ModuleMode == 1 && RestartPosition < SongLength);
    for (int pos = 0; pos < SongLength; ++pos) fuzz::Require(PatternData[OrderList[pos]] != nullptr);
    for (int i = 1; i <= MaxXMInstruments; ++i) {
        fuzz::Require(Instruments[i].SlotCount <= XMSamplesPerInstrument);
        for (const TXMSampleHeader& h : XMSampleHeaders[i]) fuzz::Require(h.Channels <= 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* bytes, std::size_t size) {
    const auto song = fuzz::FreshSong();
    const std::string file = fuzz::InputFile("input.xm", bytes, size);
    if (!ImportXMModule(file)) {
        fuzz::CheckSongInvariants();
        return 0;
    }
    checkXMSong();
    fuzz::RequireStableSave(file, ".xm", ExportXMModule, ImportXMModule, checkXMSong);
    return 0;
}
