// What the targets of the file readers share: a song to load into (made once, cleared before each input),
// the input put in a file of the target's own (the readers open files by name), the layout of the item
// targets' inputs, and the song's invariants, checked after every load. A broken invariant traps.
//   fuzz_pattern_file: u8 target kind (0..2, mod 3), then the file.
//   fuzz_instrument_file, fuzz_xi_file: u8 mode (bit 0: XM mode), then the file.
//   fuzz_envelope_file: u8 target (0..8 automation slot, else the instrument envelopes), then the file.
//   fuzz_qv2_module, fuzz_xm_module, fuzz_it_module, fuzz_s3m_module, fuzz_mod_module, fuzz_umx_module:
//   the file.
//   fuzz_module_render: u8 reader (mod 6: QV2, XM, IT, S3M, MOD, UMX), then the file.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/song_ops.h"
#include "core/song_state.h"

#if defined(__clang__)
#define QV2_NO_COVERAGE [[clang::no_sanitize("coverage")]]
#define QV2_UNCHECKED_READS [[clang::no_sanitize("address", "undefined")]]
#else
#define QV2_NO_COVERAGE
#define QV2_UNCHECKED_READS
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define QV2_ADDRESS_SANITIZER 1
#endif
#endif

namespace qv2::fuzz {

// The first byte of an item target's input, then the file's bytes.
inline std::vector<u8> SelectorAndFile(u8 selector, const std::vector<u8>& file) {
    std::vector<u8> out = {selector};
    out.insert(out.end(), file.begin(), file.end());
    return out;
}

// Whether the song is the empty one ClearSong leaves: the next input need not clear it again.
inline bool SongIsClear = false;

inline void ClearSong() {
    ModuleMode = 0;
    NumTracks = 16;
    ClearModule(ClearAll);
    SongIsClear = true;
}

// Clears the song again when an input is done, so that each input frees what it allocated: libFuzzer takes
// an input that ends with more allocations than frees for a leak and runs it once more under the leak
// checker, which costs more than the input itself.
struct SongScope {
    SongScope() = default;
    SongScope(const SongScope&) = delete;
    SongScope& operator=(const SongScope&) = delete;
    ~SongScope() { ClearSong(); }
};

// The song at its start-up state, once per process, then cleared to the empty song for each input; the
// scope returned clears it when the input is done.
[[nodiscard]] inline SongScope FreshSong() {
    static const bool initialised = [] {
        InitSongModel();
        return true;
    }();
    (void)initialised;
    if (!SongIsClear) ClearSong();
    SongIsClear = false;
    return {};
}

// A folder of this process for the inputs, removed when the process ends: in memory where the system has
// such a folder, so that the savers' flushes to disk cost nothing.
inline std::filesystem::path InputRoot() {
    std::error_code ec;
    return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                         : std::filesystem::temp_directory_path();
}
struct InputFolder {
    std::filesystem::path path = InputRoot() / ("qv2-fuzz-" + std::to_string(::getpid()));
    InputFolder() { std::filesystem::create_directories(path); }
    ~InputFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    InputFolder(const InputFolder&) = delete;
    InputFolder& operator=(const InputFolder&) = delete;
};

// Writes the bytes to a file named `name` in the folder of this process and returns its path.
inline std::string InputFile(const std::string& name, const u8* bytes, std::size_t size) {
    static const InputFolder folder;
    const std::filesystem::path file = folder.path / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    return file.string();
}

// A file's bytes into `bytes`, read in one call (a byte-wise stream read costs more than the reader under
// coverage). The caller's buffer is kept from input to input: a saved module is often larger than the
// allocator's small blocks, and a fresh mapping for each would cost more than the read.
inline void ReadWhole(const std::string& path, std::vector<u8>& bytes) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    bytes.resize(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void Require(bool condition) {
    if (!condition) __builtin_trap();
}

// A module that loaded is saved stably: once the song has been through the writer and the reader, saving,
// loading and saving again gives the same bytes. save(path) and load(path) return whether they succeeded;
// check() runs on the song loaded back. Mostly the first save is already stable: when saving what it loads
// gives its own bytes again, a further round would only repeat the one before, so it is left out.
template <class Save, class Load, class Check>
void RequireStableSave(const std::string& file, const std::string& extension, Save save, Load load,
                       Check check) {
    static std::vector<u8> once;
    static std::vector<u8> twice;
    const auto saveInto = [&](const std::string& path, std::vector<u8>& bytes) {
        Require(save(path));
        ReadWhole(path, bytes);
    };
    const std::string first = file + ".1" + extension;
    saveInto(first, once);
    Require(load(first));
    check();
    const std::string second = file + ".2" + extension;
    saveInto(second, twice);
    if (twice == once) return;
    Require(load(second));
    check();
    saveInto(file + ".3" + extension, once);
    Require(once == twice);
}

// Every position of the song plays a pattern that has a block.
inline void RequireOrderedBlocks() {
    for (int pos = 0; pos < SongLength; ++pos) Require(PatternData[OrderList[pos]] != nullptr);
}

// Traps through AddressSanitizer's report (a freed block, bytes past its end) when any of the bytes is not
// the program's to read: one check of the range instead of one per byte read.
inline void RequireReadable(const void* bytes, std::size_t size) {
#if defined(QV2_ADDRESS_SANITIZER)
    if (const void* bad = __asan_region_is_poisoned(const_cast<void*>(bytes), size)) {
        (void)*static_cast<const volatile u8*>(bad); // the sanitizer reports this read and stops
        __builtin_trap();
    }
#else
    (void)bytes;
    (void)size;
#endif
}

// Whether every cell of a whole pattern block holds a note, a key-off or none. The caller checks the block
// readable as a whole; the loop then reads it without the sanitizers' checks of each read and offset,
// none of which can fail inside the block (and so calls nothing they instrument: such a call would not
// be inlined).
static_assert(offsetof(TPatternCell, Note) == 0 && offsetof(TXMPatternCell, Note) == 0);
static_assert(XMRowSize % 8 == 0 && NativeRowSize % 8 == 0);
QV2_NO_COVERAGE QV2_UNCHECKED_READS inline bool BlockNotesValid(const u8* block, bool xmMode) {
    const int cellSize = xmMode ? XMCellSize : NativeCellSize;
    const int rowSize = xmMode ? XMRowSize : NativeRowSize;
    u8 highest = 0;
    for (int r = 0; r < MaxRows; ++r) {
        const u8* row = block + r * rowSize;
        // An empty row (most of a block) passes a word at a time.
        u64 any = 0;
        for (int i = 0; i < rowSize; i += 8) {
            u64 word = 0;
            std::memcpy(&word, row + i, sizeof word);
            any |= word;
        }
        if (any == 0) continue;
        for (int t = 0; t < MaxSongTracks; ++t) {
            const u8 note = row[t * cellSize];
            if (note > highest) highest = note;
        }
    }
    return highest <= NoteKeyOff;
}

// What every reader leaves, whatever the file: counts within the tables, sample headers that describe their
// data, envelopes whose indexes stay inside their points, and no note that plays the preview sample. Not
// instrumented for coverage: the check's own branches tell the fuzzer nothing about the readers, and over
// every cell of every block they cost more than the reading.
QV2_NO_COVERAGE inline void CheckSongInvariants() {
    Require(NumTracks >= 1 && NumTracks <= MaxSongTracks);
    Require(SongLength >= 1 && SongLength <= MaxPatterns);
    Require(NumPatterns <= MaxPatterns && NumInstruments <= MaxInstruments && NumSamples <= NumBankSamples);
    for (int p = 0; p < MaxPatterns; ++p) {
        Require(PatternRows[p] >= 1 && PatternRows[p] <= MaxRows);
        Require(DrumPatternRows[p] >= 1 && DrumPatternRows[p] <= MaxRows);
        if (!PatternData[p]) continue;
        RequireReadable(PatternData[p], PatternBlockBytes);
        Require(BlockNotesValid(PatternData[p], ModuleMode != 0));
        for (int t = 0; t < NumTrackEntries; ++t) {
            Require(AutomationMask[p][t] <= 0xFFFF && (AutomationMask[p][t] == 0 || AutomationData[p][t]));
            if (AutomationData[p][t])
                for (const auto& e : AutomationData[p][t]->Slots)
                    Require(e.PointCount <= MaxAutomationPoints);
        }
    }
    for (int t = 0; t < NumMixTracks; ++t) Require(TrackSettings[t].Output < NumMixTracks);
    for (int i = 1; i <= MaxInstruments; ++i) {
        Require(Instruments[i].SlotCount <= NumSlots);
        for (const TEnvelope& e : InstrumentEnvelopes[i]) {
            Require(e.PointCount <= MaxEnvelopePoints && e.SustainPoint < MaxEnvelopePoints);
            Require(e.LoopStart < MaxEnvelopePoints && e.LoopEnd < MaxEnvelopePoints);
        }
    }
    // A sample without data is never played; one with data must say what the data is.
    auto checkSample = [](const auto& h, const s8* data) {
        Require(data != nullptr || h.Size == 0);
        if (!data) return;
        Require((h.BytesPerSample == 1 || h.BytesPerSample == 2) && (h.Channels == 1 || h.Channels == 2));
        Require(h.BytesPerFrame == h.BytesPerSample * h.Channels);
        Require(u64{h.Frames} * h.BytesPerFrame <= h.Size);
        Require(h.LoopType <= 2 && h.LoopStart <= h.Frames && h.LoopEnd <= h.Frames);
    };
    for (int s = 0; s < NumBankSamples; ++s) checkSample(SampleHeaders[s], SampleData[s].load());
    for (int i = 1; i <= MaxXMInstruments; ++i)
        for (int s = 0; s < XMSamplesPerInstrument; ++s)
            checkSample(XMSampleHeaders[i][s], XMSampleData[i][s].load());
}

} // namespace qv2::fuzz
