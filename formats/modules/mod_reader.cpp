// Reading a ProTracker-style module into the XM-mode song: the tag at 1080 tells 31 samples and the track
// count, or 15 samples and 4 tracks without one; each sample becomes an XM instrument with one sample,
// the periods of the cells become notes.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/file_state.h"
#include "core/rounding.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "formats/io/file_activity.h"
#include "formats/io/song_limits.h"
#include "formats/modules/mod_module.h"
#include "formats/modules/module_import.h"

namespace qv2 {

namespace {

constexpr u32 TagAt = 1080;
constexpr int MODOrders = 128;
constexpr int MODRows = 64;
constexpr u16 PeriodMask = 0x0FFF;
constexpr u16 HighInstrumentBit = 0x1000;

struct MODLayout {
    int samples = 15;
    int tracks = 4;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The default of 15 samples and 4 tracks serves files without a known tag. "6CHN" gives 6 tracks
// and "12CH" gives 12; a two-character count that is not all digits gives 0, which ReadMODModule
// refuses.
MODLayout layoutOf(const std::array<char, 4>& tag) {
    const std::string_view t(tag.data(), tag.size());
    if (t == "M.K." || t == "M!K!" || t == "FLT4") return {31, 4};
    if (t == "FLT8") return {31, 8};
    if (t.substr(1, 2) == "CH") return {31, tag[0] - '0'};
    if (t.substr(2, 2) == "CH")
        return {31, isDigit(tag[0]) && isDigit(tag[1]) ? (tag[0] - '0') * 10 + (tag[1] - '0') : 0};
    return {};
}

struct MODSample {
    std::string name;
    u16 words = 0;
    u8 fineTune = 0, volume = 0;
    u16 loopStart = 0, loopWords = 0;
};

MODSample readSampleRecord(ByteReader& in) {
    MODSample s;
    s.name = in.readFixedText(22);
    s.words = in.readU16BE();
    s.fineTune = in.readU8() & 15;
    s.volume = in.readU8();
    s.loopStart = in.readU16BE();
    s.loopWords = in.readU16BE();
    return s;
}

// Sample i becomes sample 0 of instrument i. Lengths and loop points are stored in 2-byte words
// and doubled here. Size is only what the file claims until readSampleData cuts it to the bytes
// present.
void applySample(int i, const MODSample& s) {
    InstrumentNames[i] = s.name;
    XMSampleNames[i][0] = s.name.substr(0, 22);
    TXMSampleHeader& h = XMSampleHeaders[i][0];
    h.Size = h.Frames = u32{s.words} * 2;
    // The nibble is a signed number from -8 to 7, scaled by 16: 7 gives 112, 8 gives -128 and 15
    // gives -16.
    h.FineTune = static_cast<s8>(s.fineTune >= 8 ? (s.fineTune - 16) * 16 : s.fineTune * 16);
    h.Volume = std::min<u8>(s.volume, 64);
    h.LoopStart = u32{s.loopStart} * 2;
    // A loop length of 0 or 1 word means no loop.
    if (s.loopWords > 1) {
        h.LoopType = LoopForward;
        h.LoopEnd = h.LoopStart + u32{s.loopWords} * 2;
    }
}

// The instrument number is split over the cell. Bytes 11 AC 2C 40 (hexadecimal) give period 1AC,
// which is 428 and so note 49, instrument 16 + 2 = 18, effect 12 and parameter 64.
void convertCell(const u8* b, TXMPatternCell& cell) {
    const u16 word = static_cast<u16>(b[0] << 8 | b[1]);
    cell.Note = MODPeriodNote(word & PeriodMask);
    cell.Instrument = static_cast<u8>((b[2] >> 4) + (word & HighInstrumentBit ? 16 : 0));
    cell.Volume = 0;
    cell.Effect = b[2] & 15;
    cell.Param = b[3];
}

bool readPatterns(ByteReader& in, int tracks, ProgressSteps& progress) {
    // One pattern's worth of cells, 4 bytes each, reused for each pattern: 1024 bytes with 4
    // tracks.
    std::vector<u8> raw(std::size_t{MODRows} * tracks * 4);
    for (int p = 0; p < NumPatterns; ++p) {
        in.readBytes(raw);
        PatternBlock block = NewPatternBlock();
        // Nothing is stored for a pattern that was cut short; the block frees itself on return.
        if (!in.ok() || !block) return false;
        for (int r = 0; r < MODRows; ++r)
            for (int t = 0; t < tracks; ++t)
                convertCell(&raw[static_cast<std::size_t>(r * tracks + t) * 4], *XMCell(block.get(), r, t));
        FreeSongBlock(PatternData[p]);
        PatternData[p] = block.release();
        PatternRows[p] = MODRows;
        progress.step();
    }
    return GiveOrderedPatternsBlocks();
}

// Sample data cut short by the file: the sample keeps what there is, the later ones are empty.
bool readSampleData(ByteReader& in, int samples) {
    for (int i = 1; i <= samples; ++i) {
        TXMSampleHeader& h = XMSampleHeaders[i][0];
        // Compared in 64 bits, so that a large remainder is not truncated before the minimum is
        // taken.
        const u32 size = static_cast<u32>(std::min<u64>(h.Size, in.remaining()));
        if (size > 0) {
            SampleBlock data = NewSampleBlock(size);
            if (!data) return false;
            in.readBytes({reinterpret_cast<u8*>(data.get()), size});
            XMSampleData[i][0].store(data.release());
            Instruments[i].SlotCount = 1;
            InstrumentUsed[i - 1] = 1;
        }
        // Set before normalizing, which works out the frames from Size and pulls the loop points
        // inside them.
        h.Size = size;
        NormalizeXMSampleHeader(h, size > 0);
    }
    return true;
}

// Halving the period raises the note by 12: 428 gives 49, 214 gives 61 and 856 gives 37. The
// period must not be 0, which MODPeriodNote answers from its table.
u8 periodNote(u16 period) {
    const long double note = 12 * std::log2(428.0L / period) + 49;
    return static_cast<u8>(std::clamp<std::int64_t>(RoundHalfEven(note), 1, 96));
}

} // namespace

u8 MODPeriodNote(u16 period) {
    // Every period a cell can hold, worked out once: the logarithm costs more than the rest of a cell.
    static const std::array<u8, PeriodMask + 1> notes = [] {
        std::array<u8, PeriodMask + 1> table{};
        for (u16 p = 1; p <= PeriodMask; ++p) table[p] = periodNote(p);
        return table;
    }();
    // Entry 0 of the table keeps its initial 0, meaning no note. Periods above the mask lie
    // outside the table and are worked out directly.
    return period <= PeriodMask ? notes[period] : periodNote(period);
}

bool ReadMODModule(ByteSource& source) {
    ByteReader in(source, EmbeddedModuleOffset);
    in.seek(TagAt);
    std::array<char, 4> tag = in.readTag();
    // A file shorter than 1084 bytes has no tag, yet may still be a small module with 15 samples.
    if (!in.ok()) tag = {};
    const MODLayout layout = layoutOf(tag);
    if (layout.tracks < 2 || layout.tracks > MaxSongTracks) {
        ShowInvalidFormat();
        return false;
    }
    // A second reader starts again at the title, since the first may have failed at the tag.
    ByteReader header(source, EmbeddedModuleOffset);
    const std::string title = header.readFixedText(20);
    std::vector<MODSample> samples(static_cast<std::size_t>(layout.samples));
    for (MODSample& s : samples) s = readSampleRecord(header);
    const u8 length = header.readU8();
    header.skip(1);
    std::array<u8, MODOrders> orders{};
    header.readBytes(orders);
    // With 31 samples the fields so far take 20 + 31 * 30 + 2 + 128 = 1080 bytes, so the tag comes
    // next. With 15 samples the patterns follow at once, at byte 600.
    if (layout.samples == 31) header.skip(4);
    if (!header.ok()) {
        ShowReadError();
        return false;
    }

    return ReadIntoClearedSong(true, [&] {
        ModuleTitle = title;
        ModuleAuthorId = 0;
        ApplyModuleTempo(6, 125);
        NumTracks = static_cast<u16>(layout.tracks);
        NumInstruments = static_cast<u16>(layout.samples);
        std::copy(orders.begin(), orders.end(), OrderList);
        SongLength = std::clamp<u16>(length, 1, MODOrders);
        // The highest number among all 128 entries counts, even past the song length, because the
        // sample data starts only after that many patterns.
        NumPatterns = static_cast<u16>(*std::max_element(orders.begin(), orders.end()) + 1);
        for (int i = 1; i <= layout.samples; ++i) applySample(i, samples[static_cast<std::size_t>(i - 1)]);
        ProgressSteps progress(NumPatterns + 16 * layout.samples);
        // Patterns must be read first: the sample data follows them in the file, and both use the
        // same reader without seeking.
        return readPatterns(header, layout.tracks, progress) && readSampleData(header, layout.samples);
    });
}

bool ImportMODModule(const std::string& fileName) {
    return ImportModuleFile(fileName, ReadMODModule);
}

} // namespace qv2
