// Writing a native module: the song's counts recomputed, then the header, the drums block, the chunk area
// and the sections in file order, into a file that replaces the old one only when all of it was written.
#include <algorithm>
#include <cstring>

#include "core/song_state.h"
#include "formats/io/backup.h"
#include "formats/native/qv2_chunks.h"
#include "formats/native/qv2_module.h"
#include "formats/native/qv2_sections.h"

namespace qv2 {

namespace qv2file {

namespace {

// The value ModuleAuthorId takes in a new song; the writer gives it to a song that has none.
constexpr u32 NewSongAuthorId = 0;

// The counts the file stores; they stay as recomputed.
void recountSong() {
    NumPatterns = static_cast<u16>(1 + *std::max_element(std::begin(OrderList), std::end(OrderList)));
    NumDrumPatterns = 0;
    for (int d = MaxPatterns - 1; d >= 0 && NumDrumPatterns == 0; --d) {
        if (DrumPatternData[d]) NumDrumPatterns = static_cast<u16>(d + 1);
    }
    NumInstruments = 0;
    for (int i = MaxInstruments; i >= 1 && NumInstruments == 0; --i) {
        if (InstrumentUsed[i - 1]) NumInstruments = static_cast<u16>(i);
    }
    NumSamples = 0;
    for (int s = NumBankSamples - 1; s >= 0 && NumSamples == 0; --s) {
        if (SampleHeaderStored(s)) NumSamples = static_cast<u16>(s + 1);
    }
}

u32 fileFlags() {
    return (PackPatterns ? FlagPacked : 0) | FlagAutomation | (DrumsEnabled ? FlagDrumAutomation : 0) |
           FlagMasterAutomation;
}

void writeHeader(ByteWriter& out) {
    Header h{};
    std::memcpy(h.Magic, Magic, sizeof h.Magic);
    h.AuthorId = ModuleAuthorId != 0 ? ModuleAuthorId : NewSongAuthorId;
    h.Version = CurrentVersion;
    FillTextField(h.Tracker, TrackerName);
    FillTextField(h.Title, ModuleTitle.view());
    h.SongLength = SongLength;
    h.RestartPosition = RestartPosition;
    h.Patterns = NumPatterns;
    h.Tracks = NumTracks;
    // The field is 16 bits wide: a longer tick is stored as the longest it holds.
    h.TickLength = static_cast<u16>(std::min<u32>(SamplesPerTick44k.load(), 0xFFFF));
    h.Speed = static_cast<u8>(Speed.load());
    h.RowsPerBeat = static_cast<u8>(LPB.load());
    h.Flags = fileFlags();
    h.Instruments = NumInstruments;
    h.Samples = NumSamples;
    std::memcpy(h.Orders, OrderList, sizeof h.Orders);
    h.DrumMarker = DrumsEnabled ? DrumMarkerOn : 0;
    out.write(h);
    if (DrumsEnabled) {
        DrumsBlock d{};
        d.Patterns = NumDrumPatterns;
        std::memcpy(d.Samples, DrumSamples, sizeof d.Samples);
        std::memcpy(d.Orders, DrumOrderList, sizeof d.Orders);
        out.write(d);
    }
}

void writeSong(ByteWriter& out, const std::string& moduleFolder) {
    const int drumPatterns = DrumsEnabled ? NumDrumPatterns : 0;
    ProgressSteps progress(NumPatterns + drumPatterns + NumInstruments + 16 * NumSamples + InstrumentRecords +
                           SampleRecords);
    WriteContext c{out, moduleFolder, progress};
    writeHeader(out);
    WriteChunkArea(out);
    WritePatterns(c);
    if (DrumsEnabled) WriteDrumPatterns(c);
    WriteAutomation(c, fileFlags());
    WriteInstruments(c);
    WriteSampleHeaders(c);
    WriteSlots(c);
    WriteSampleData(c);
}

} // namespace

} // namespace qv2file

bool SaveQV2Module(const std::string& fileName) {
    FileActivity activity(MsgSaving, fileName, false);
    const std::unique_ptr<SaveFile> file = CreateModuleFile(fileName);
    if (!file) return false;
    qv2file::recountSong();
    const bool saved =
        WriteAndCommit(*file, [&](ByteWriter& out) { qv2file::writeSong(out, FolderOf(fileName)); });
    if (!saved) ShowSaveFailure(MsgSaveError, file.get());
    return saved;
}

} // namespace qv2
