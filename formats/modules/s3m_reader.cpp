// Reading a Scream Tracker 3 module into the XM-mode song: each instrument is an XM instrument with one
// sample, the patterns are 64 rows of XM cells. Lengths and loops count frames; stereo data is stored
// channel after channel and only the left channel is kept, as mono.
#include <algorithm>
#include <array>
#include <vector>

#include "core/file_state.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "formats/codecs/s3m_pattern_decoder.h"
#include "formats/codecs/sample_flips.h"
#include "formats/io/file_activity.h"
#include "formats/io/song_limits.h"
#include "formats/modules/module_import.h"
#include "formats/modules/s3m_module.h"

namespace qv2 {

namespace {

constexpr u32 SignatureAt = 44;
constexpr u32 OrdersAt = 96;
// Pointers in the file count units of 16 bytes: a pointer of 32 means byte 512.
constexpr u32 Paragraph = 16;
// Any other format word makes readBody ask for a sign flip of the unpacked samples.
constexpr u16 SignedSamples = 1; // sample-format word

enum S3MSampleFlag : u8 { Loop = 1, Stereo = 2, SixteenBit = 4 };

struct S3MHeader {
    std::string title;
    u16 orders = 0, instruments = 0, patterns = 0, sampleFormat = 0;
    u8 speed = 0, tempo = 0;
};

// Reads past the file's end are not checked here; ReadS3MModule tests the reader once, after the
// tables.
S3MHeader readHeader(ByteReader& in) {
    S3MHeader h;
    h.title = in.readFixedText(28);
    in.seek(32);
    h.orders = in.readU16();
    h.instruments = in.readU16();
    h.patterns = in.readU16();
    in.seek(42);
    h.sampleFormat = in.readU16();
    in.seek(49);
    h.speed = in.readU8();
    h.tempo = in.readU8();
    return h;
}

std::vector<u16> readPointers(ByteReader& in, u16 count) {
    std::vector<u16> pointers(count);
    for (u16& p : pointers) p = in.readU16();
    return pointers;
}

// Needs Frames and BytesPerSample already set in h. Asking for one channel reads just the first
// run, which is how the left channel of a stereo sample is kept. The slot takes ownership without
// freeing an earlier block, so it must be empty, as it is in a freshly cleared song.
bool readSampleData(ByteReader& in, TXMSampleHeader& h, bool packed, bool flip, std::atomic<s8*>& slot) {
    SampleBlock data = packed ? ReadCompressedITSample(in, h.Frames, h.BytesPerSample, 1, false)
                              : ReadPlanarSample(in, h.Frames, h.BytesPerSample, 1);
    if (!data) return false;
    // The flip applies to raw data only; unpacked data from the decoder is stored as it comes.
    if (!packed && flip) {
        if (h.BytesPerSample == 2)
            FlipSign16(data.get(), h.Frames);
        else
            FlipSign8(data.get(), h.Frames);
    }
    slot.store(data.release());
    return true;
}

// i counts from 1, as XMSampleHeaders and Instruments are indexed here, while InstrumentUsed
// counts from 0. All seeks are relative to the record's start, because the sample data lies
// elsewhere in the file.
bool readInstrument(ByteReader& in, u8 i, bool flip) {
    const u64 start = in.tell();
    in.seek(start + 76);
    const std::array<char, 4> tag = in.readTag();
    // AdLib instruments and anything else unknown stay silent and nameless.
    if (!SameTextIgnoringCase({tag.data(), tag.size()}, "SCRS")) return in.ok();
    in.seek(start + 13);
    const u32 dataAt = (u32{in.readU8()} << 16 | in.readU16()) * Paragraph;
    const u32 length = in.readU32();
    const u32 loopStart = in.readU32();
    const u32 loopEnd = in.readU32();
    const u8 volume = in.readU8();
    in.skip(1);
    const u8 pack = in.readU8();
    const u8 flags = in.readU8();
    const u32 rate = in.readU32();
    in.seek(start + 48);
    const std::string name = in.readFixedText(28);
    // Every field is read before the song is touched, so a record cut short leaves no half-filled
    // instrument.
    if (!in.ok()) return false;

    TXMSampleHeader& h = XMSampleHeaders[i][0];
    InstrumentNames[i] = name;
    XMSampleNames[i][0] = name.substr(0, 22);
    h.Volume = volume;
    h.BytesPerSample = flags & SixteenBit ? 2 : 1;
    h.Channels = 1;
    h.LoopType = flags & Loop ? LoopForward : LoopNone;
    // The song's field has 16 bits, so a higher rate is capped instead of wrapping: 96000 becomes
    // 65535.
    h.Rate = static_cast<u16>(std::min<u32>(rate, 0xFFFF));
    h.LoopStart = loopStart;
    h.LoopEnd = loopEnd;
    h.Frames = length;
    // Stays 0 until the data is in place, so a sample without data never claims a size.
    h.Size = 0;
    const bool hasData = dataAt != 0 && length > 0;
    // A data position alone claims the slot: a sample of length 0 still marks its instrument as
    // used, though nothing is loaded for it.
    if (dataAt != 0) {
        Instruments[i].SlotCount = 1;
        InstrumentUsed[i - 1] = 1;
    }
    if (hasData) {
        in.seek(dataAt);
        if (!readSampleData(in, h, pack != 0, flip, XMSampleData[i][0])) return false;
        h.Size = h.Frames * h.BytesPerSample;
    }
    NormalizeXMSampleHeader(h, hasData);
    // Tested after the normalising, so the final bounds decide: a loop from 100 to 100 is switched
    // off.
    if (h.LoopEnd <= h.LoopStart) h.LoopType = LoopNone;
    return true;
}

// The longest packed pattern: 64 rows of 32 channels of 5 data bytes and a channel byte, and the rows' ends.
constexpr u64 MaxPackedPattern = u64{S3MPatternRows} * (32 * 6 + 1);

// highest is passed to the decoder for every stored pattern and sets the song's track count at the
// end. Each finished block passes into PatternData, which then owns it.
bool readPatterns(ByteReader& in, const std::vector<u16>& pointers, ProgressSteps& progress) {
    u16 highest = 0;
    for (std::size_t p = 0; p < pointers.size(); ++p) {
        PatternBlock block;
        if (pointers[p] == 0) {
            // A zero pointer stands for an empty pattern, which still gets a block and its 64
            // rows.
            block = NewPatternBlock();
        } else {
            // The packed length word is not to be trusted (files leave out its own two bytes, or a few
            // more): 64 rows are decoded from after it, bounded by the file's end.
            in.seek(u64{pointers[p]} * Paragraph);
            in.skip(2);
            if (!in.ok()) return false; // the pattern lies past the file's end
            // At most 64 * 193 = 12352 bytes are taken, so a pattern near the start of a large
            // file does not copy the rest of it.
            const std::vector<u8> packed = in.readBlock(std::min<u64>(in.remaining(), MaxPackedPattern));
            if (!in.ok()) return false;
            block = UnpackS3MPattern(packed, highest);
        }
        if (!block) return false;
        ClearInvalidNotes(block.get(), true);
        // The old block is freed before its pointer is overwritten, since the table holds the only
        // reference used to release it.
        FreeSongBlock(PatternData[p]);
        PatternData[p] = block.release();
        PatternRows[p] = S3MPatternRows;
        progress.step();
    }
    // At least two tracks, then rounded up to an even number: a highest of 4 gives 5 and then 6
    // tracks, and 0 gives 2. The song's limit is applied last.
    const u16 tracks = static_cast<u16>(std::max(highest + 1, 2));
    NumTracks = static_cast<u16>(std::min<u16>(tracks + (tracks & 1), MaxSongTracks));
    // The order list may name patterns beyond those stored in the file; these get blocks here.
    return GiveOrderedPatternsBlocks();
}

bool readBody(ByteReader& in, const S3MHeader& h, const std::vector<u16>& instruments,
              const std::vector<u16>& patterns) {
    // Instruments and patterns share one progress count, so a zero instrument pointer below still
    // takes its step.
    ProgressSteps progress(h.patterns + h.instruments);
    const bool flip = h.sampleFormat != SignedSamples;
    for (std::size_t i = 0; i < instruments.size(); ++i) {
        if (instruments[i] != 0) {
            in.seek(u64{instruments[i]} * Paragraph);
            if (!readInstrument(in, static_cast<u8>(i + 1), flip)) return false;
        }
        progress.step();
    }
    return readPatterns(in, patterns, progress);
}

} // namespace

bool ReadS3MModule(ByteSource& source) {
    ByteReader in(source, EmbeddedModuleOffset);
    in.seek(SignatureAt);
    const std::array<char, 4> tag = in.readTag();
    if (!SameTextIgnoringCase({tag.data(), tag.size()}, "SCRM")) {
        ShowInvalidFormat();
        return false;
    }
    in.seek(0);
    const S3MHeader h = readHeader(in);
    in.seek(OrdersAt);
    const ModuleOrders orders = ReadModuleOrders(in, h.orders);
    // Capping the count bounds the read for a damaged header; the real counts are tested right
    // after the tables, and before the short-file test, so too many instruments or patterns are
    // reported as an invalid format.
    const std::vector<u16> instruments = readPointers(in, std::min<u16>(h.instruments, MaxXMInstruments));
    const std::vector<u16> patterns = readPointers(in, std::min<u16>(h.patterns, MaxPatterns));
    if (h.instruments > MaxXMInstruments || h.patterns > MaxPatterns) {
        ShowInvalidFormat();
        return false;
    }
    if (!in.ok()) {
        ShowReadError();
        return false;
    }

    // From here the old song is gone. Every check that can refuse the file while keeping it has to
    // come before this call.
    return ReadIntoClearedSong(true, [&] {
        ModuleTitle = h.title;
        ApplyModuleTempo(h.speed, h.tempo);
        // Must precede readBody, whose last step walks OrderList up to SongLength to give each
        // listed pattern a block.
        ApplyModuleOrders(orders);
        // A starting value; readPatterns replaces it once the channels in use are known.
        NumTracks = 2;
        NumInstruments = h.instruments;
        NumPatterns = h.patterns;
        return readBody(in, h, instruments, patterns);
    });
}

bool ImportS3MModule(const std::string& fileName) {
    return ImportModuleFile(fileName, ReadS3MModule);
}

} // namespace qv2
