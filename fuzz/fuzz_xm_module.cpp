// The XM reader on any bytes: whatever it accepts leaves a song the player can hold (track, row, envelope
// and sample values within the tables); whatever it refuses or fails on leaves no block behind.
#include "core/song_ops.h"
#include "core/song_state.h"
#include "formats/xm_module.h"

using namespace qv2;

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void checkSong() {
    check(ModuleMode == 1 && NumTracks >= 1 && NumTracks <= MaxSongTracks);
    check(SongLength >= 1 && SongLength <= MaxPatterns && RestartPosition < SongLength);
    for (int pos = 0; pos < SongLength; ++pos) check(PatternData[OrderList[pos]] != nullptr);
    for (int p = 0; p < MaxPatterns; ++p) check(PatternRows[p] >= 1 && PatternRows[p] <= MaxRows);
    for (int i = 1; i <= MaxXMInstruments; ++i) {
        check(Instruments[i].SlotCount <= XMSamplesPerInstrument);
        for (const TEnvelope& e : InstrumentEnvelopes[i]) {
            check(e.PointCount <= MaxEnvelopePoints && e.SustainPoint < MaxEnvelopePoints);
            check(e.LoopStart < MaxEnvelopePoints && e.LoopEnd < MaxEnvelopePoints);
        }
        for (int j = 0; j < XMSamplesPerInstrument; ++j) {
            const TXMSampleHeader& h = XMSampleHeaders[i][j];
            check(h.BytesPerSample >= 1 && h.BytesPerSample <= 2 && h.Channels == 1);
            check(u64{h.Frames} * h.BytesPerFrame <= h.Size && h.LoopEnd <= h.Frames && h.LoopStart <= h.LoopEnd);
            check(h.Size == 0 || XMSampleData[i][j].load() != nullptr);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* bytes, std::size_t size) {
    static const bool init = (InitSongModel(), true);
    (void)init;
    MemorySource source({bytes, size});
    if (ReadXMModule(source)) checkSong();
    ClearModule(ClearAll);
    return 0;
}
