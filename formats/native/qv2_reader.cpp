// Reading a native module: checks that leave the song untouched, then the song cleared and filled section
// by section. Any failure after the clear (a structural value out of range, data that ends early, memory
// exhausted) leaves the empty untitled song.
#include <algorithm>
#include <cstring>
#include <new>

#include "core/file_state.h"
#include "core/rounding.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/tempo.h"
#include "formats/native/qv2_chunks.h"
#include "formats/native/qv2_module.h"
#include "formats/native/qv2_sections.h"

namespace qv2 {

namespace qv2file {

namespace {

bool isMagic(const char (&magic)[4]) {
    return SameTextIgnoringCase({magic, 4}, {Magic, 4});
}

// Counts that size tables and blocks; anything outside them is a damaged file.
bool structureFits(const Header& h) {
    return h.Patterns <= MaxPatterns && h.Tracks >= 1 && h.Tracks <= MaxSongTracks &&
           h.SongLength <= MaxPatterns && h.Instruments <= MaxInstruments && h.Samples <= NumBankSamples;
}

void applyHeader(const Header& h) {
    ModuleTitle = FieldView(h.Title);
    SongLength = h.SongLength == 0 ? 1 : h.SongLength;
    RestartPosition = h.RestartPosition;
    NumPatterns = h.Patterns;
    NumTracks = h.Tracks;
    const u16 speed = h.Speed == 0 ? 6 : h.Speed;
    const u16 lpb = h.RowsPerBeat == 0 ? 4 : h.RowsPerBeat;
    const u32 tick = h.TickLength == 0 ? 882 : h.TickLength;
    Speed.store(speed);
    LPB.store(lpb);
    SamplesPerTick44k.store(tick);
    const s64 bpm = RoundHalfEven(2646000.0L / speed / lpb / tick);
    BPM.store(static_cast<u16>(std::clamp<s64>(bpm, 0, 65535)));
    UpdateSamplesPerTick();
    PackPatterns = (h.Flags & FlagPacked) ? 1 : 0;
    NumInstruments = h.Instruments;
    NumSamples = h.Samples;
    std::memcpy(OrderList, h.Orders, sizeof OrderList);
    DrumsEnabled = h.DrumMarker != 0 ? 1 : 0;
}

bool readDrumsBlock(ByteReader& in, int& drumPatterns) {
    DrumsBlock d{};
    in.read(d);
    if (!in.ok() || d.Patterns > MaxPatterns) return false;
    drumPatterns = d.Patterns;
    NumDrumPatterns = d.Patterns;
    for (int k = 0; k < NumDrumTracks; ++k) DrumSamples[k] = d.Samples[k] > 255 ? 0 : d.Samples[k];
    std::memcpy(DrumOrderList, d.Orders, sizeof DrumOrderList);
    return true;
}

// Files before version $0207 say nothing of which instruments exist: every instrument a pattern plays
// exists (with one slot when its record was empty), any other exactly when it has a name.
void rebuildInstrumentExistence(int patterns) {
    bool played[256] = {};
    for (int p = 0; p < patterns; ++p) {
        u8* block = PatternData[p];
        if (!block) continue;
        const int rows = std::min<int>(PatternRows[p], MaxRows);
        for (int r = 0; r < rows; ++r) {
            for (int t = 0; t < NumTracks; ++t) played[NativeCell(block, r, t)->Instrument] = true;
        }
    }
    for (int i = 1; i <= MaxInstruments; ++i) {
        if (played[i]) {
            if (!InstrumentUsed[i - 1]) {
                InstrumentUsed[i - 1] = 1;
                Instruments[i].SlotCount = 1;
            }
        } else {
            InstrumentUsed[i - 1] = InstrumentNames[i].empty() ? 0 : 1;
        }
    }
}

// Everything after the header's checks, into the cleared song.
bool readSong(ByteReader& in, const Header& h, const std::string& moduleFolder) {
    if (!in.ok() || !structureFits(h)) return false;
    applyHeader(h);
    int drumPatterns = 0;
    if (h.DrumMarker != 0 && !readDrumsBlock(in, drumPatterns)) return false;

    ProgressSteps progress(h.Patterns + drumPatterns + h.Instruments + 16 * h.Samples + InstrumentRecords +
                           SampleRecords);
    ReadContext c{in, h.Version, h.Flags, h.Patterns, drumPatterns, moduleFolder, progress};
    const bool read = ReadChunkArea(c) && ReadPatterns(c) && ReadDrumPatterns(c) && ReadAutomation(c) &&
                      ReadInstruments(c) && ReadSampleHeaders(c) && ReadSlots(c) && ReadSampleData(c);
    if (!read || !in.ok()) return false;
    if (h.Version < VersionInstrumentsUsed) rebuildInstrumentExistence(h.Patterns);
    return true;
}

} // namespace

} // namespace qv2file

bool LoadQV2Module(const std::string& fileName) {
    using namespace qv2file;
    AudioClosed audio;
    FileActivity activity(MsgReading, fileName, false);

    const std::unique_ptr<FileSource> file = OpenModuleFile(fileName);
    if (!file) return false;
    ByteReader in(*file, EmbeddedModuleOffset);
    Header h{};
    in.read(h);
    if (!isMagic(h.Magic)) {
        ShowInvalidFormat();
        return false;
    }
    if (h.Version > CurrentVersion && !prompter().askYesNo(Msg[MsgNewerVersion])) return false;

    ClearModule(ClearAll);
    ModuleAuthorId = h.AuthorId;
    ModuleMode = 0;
    bool read = false;
    try {
        read = readSong(in, h, FolderOf(fileName));
    } catch (const std::bad_alloc&) {
        read = false;
    }
    if (!read) {
        ShowReadError();
        ClearModule(ClearAll);
    }
    RefreshAfterModuleChange();
    return read;
}

} // namespace qv2
