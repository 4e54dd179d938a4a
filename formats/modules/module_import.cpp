/*
 * Turns what module files have in common into song state, while each format reader supplies what
 * differs. ImportModuleFile holds the audio, activity and file guards around a reader;
 * ReadIntoClearedSong empties the song, runs the reader's callback and drops a partial load.
 * Orders go into a separate ModuleOrders first, so a caller can still refuse the file before the
 * song changes. The sample functions check the size and the bytes left in the file before they
 * allocate, and the caller owns the block they return.
 */
#include "formats/modules/module_import.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "core/song_blocks.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/tempo.h"
#include "formats/codecs/it_sample_codec.h"
#include "formats/io/file_activity.h"

namespace qv2 {

namespace {

constexpr u8 OrderEnd = 255;
constexpr u8 OrderSkip = 254;

// The bytes of `frames` values of every channel, or 0 when a sample block could not hold them.
u64 sampleBytes(u32 frames, u8 bytesPerSample, u8 channels) {
    // Widening the first factor keeps the whole product in 64 bits: 4294967295 frames of 2 bytes
    // in 2 channels give 17179869180, which 32 bits would wrap to a small size.
    const u64 bytes = u64{frames} * bytesPerSample * channels;
    return bytes <= MaxSampleBytes ? bytes : 0;
}

// Channel runs one after the other into frames of interleaved channels.
SampleBlock interleave(const u8* runs, u32 frames, u8 bytesPerSample, u8 channels) {
    // With 16-bit stereo, frameBytes is 4 and each run is frames * 2 bytes long: frame 3 of
    // channel 1 comes from byte 6 of the second run and lands at byte 3 * 4 + 2 = 14.
    const std::size_t frameBytes = std::size_t{bytesPerSample} * channels;
    SampleBlock out = NewSampleBlock(frameBytes * frames);
    if (!out) return out;
    u8* dst = reinterpret_cast<u8*>(out.get());
    const std::size_t runBytes = std::size_t{frames} * bytesPerSample;
    for (u8 c = 0; c < channels; ++c) {
        const u8* src = runs + c * runBytes;
        for (u32 f = 0; f < frames; ++f)
            std::memcpy(dst + f * frameBytes + c * bytesPerSample, src + std::size_t{f} * bytesPerSample,
                        bytesPerSample);
    }
    return out;
}

// Walks the blocks from the reader's position that produce `bytes` bytes (each present block that is not
// empty yields up to 32768 of them) and stays after them; fails the reader when the file ends first.
void skipBlocks(ByteReader& in, u64 bytes) {
    u64 covered = 0;
    while (covered < bytes && in.ok()) {
        if (in.remaining() < 2) in.fail();
        const u64 length = std::min<u64>(in.readU16(), in.remaining());
        in.skip(length);
        // Nothing is decoded here, so a block that is not empty counts as a full 32768 bytes: a
        // run of 40000 bytes takes two. Empty blocks cover nothing but still use up their length
        // word, so the walk ends at the file's end at the latest.
        if (length > 0) covered += ITBlockOutputBytes;
    }
}

// Decodes the run of blocks that produce `bytes` bytes into data at `offset`.
bool decodeRun(ByteReader& in, SampleBlock& data, u32 bytes, u32 offset, u8 bytesPerSample, bool it215) {
    u32 remaining = bytes;
    while (remaining > 0 && in.ok()) {
        const u16 length = in.readU16();
        const std::vector<u8> block = in.readBlock(std::min<u64>(length, in.remaining()));
        // Only this call brings remaining down, so a run may span several blocks, each continuing
        // where the last one stopped.
        if (!DecompressITSample(data, block, remaining, bytesPerSample, offset, it215)) return false;
    }
    return remaining == 0;
}

} // namespace

bool ImportModuleFile(const std::string& fileName, bool (*read)(ByteSource&)) {
    // Declared first and so destroyed last: the audio guard outlives the file and the activity
    // display.
    AudioClosed audio;
    FileActivity activity(MsgReading, fileName, false);
    const std::unique_ptr<FileSource> file = OpenModuleFile(fileName);
    return file && read(*file);
}

ModuleOrders ReadModuleOrders(ByteReader& in, u32 count) {
    ModuleOrders orders;
    u32 length = 0;
    bool ended = false;
    for (u32 k = 0; k < count; ++k) {
        const u8 entry = in.readU8();
        // Bytes after the end mark are still consumed, because the caller reads the tables that
        // follow from this position. The bytes 0, 254, 1, 255, 2 give the entries 0, 1 and a
        // length of 2.
        if (ended || entry == OrderSkip) continue;
        if (entry == OrderEnd) {
            ended = true;
            continue;
        }
        if (length < std::size(orders.entries)) orders.entries[length] = entry;
        ++length;
    }
    // Entries that did not fit were counted but not stored, hence the upper bound. The lower bound
    // turns an empty list into one position, whose zero-initialised entry is pattern 0.
    orders.length = static_cast<u16>(std::clamp<u32>(length, 1, MaxPatterns));
    return orders;
}

void ApplyModuleOrders(const ModuleOrders& orders) {
    std::memcpy(OrderList, orders.entries, sizeof OrderList);
    SongLength = orders.length;
}

void ApplyModuleTempo(u8 speed, u16 bpm) {
    Speed.store(speed == 0 ? 6 : speed);
    BPM.store(bpm == 0 ? 125 : bpm);
    // Computed from the stored values, so Speed and BPM must be set first, with their defaults in
    // place of 0.
    SamplesPerTick44k.store(SongTempoValue(true, Speed.load(), LPB.load(), BPM.load()));
    UpdateSamplesPerTick();
}

bool GiveOrderedPatternsBlocks() {
    for (int pos = 0; pos < SongLength; ++pos) {
        // A reference to the table's pointer, so the new block goes straight into the song and a
        // pattern listed twice is allocated once.
        u8*& block = PatternData[OrderList[pos]];
        if (!block && !(block = AllocPatternBlock())) return false;
    }
    return true;
}

bool ReadIntoClearedSong(bool xmMode, const std::function<bool()>& read) {
    ClearModule(ClearAll);
    // Set after each ClearModule call, so the reader's mode holds whatever clearing does to it.
    ModuleMode = xmMode ? 1 : 0;
    bool ok = false;
    try {
        ok = read();
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok) {
        ShowReadError();
        ClearModule(ClearAll);
        ModuleMode = xmMode ? 1 : 0;
    }
    if (xmMode)
        RefreshAfterModuleChangeXM();
    else
        RefreshAfterModuleChange();
    return ok;
}

SampleBlock ReadCompressedITSample(ByteReader& in, u32 frames, u8 bytesPerSample, u8 channels, bool it215) {
    const u64 runBytes = sampleBytes(frames, bytesPerSample, 1);
    const u64 bytes = sampleBytes(frames, bytesPerSample, channels);
    if (bytes == 0) {
        in.fail();
        return {};
    }
    const u64 start = in.tell();
    // First pass: only walks the blocks, so a short file fails before a large buffer is allocated.
    // The seek back to start then lets the second pass decode them.
    for (u8 c = 0; c < channels; ++c) skipBlocks(in, runBytes);
    if (!in.ok()) return {};
    in.seek(start);
    SampleBlock runs = NewSampleBlock(static_cast<std::size_t>(bytes));
    if (!runs) return runs;
    for (u8 c = 0; c < channels; ++c) {
        if (!decodeRun(in, runs, static_cast<u32>(runBytes), static_cast<u32>(c * runBytes), bytesPerSample,
                       it215)) {
            in.fail();
            return {};
        }
    }
    if (channels == 1) return runs;
    return interleave(reinterpret_cast<const u8*>(runs.get()), frames, bytesPerSample, channels);
}

SampleBlock ReadPlanarSample(ByteReader& in, u32 frames, u8 bytesPerSample, u8 channels) {
    const u64 bytes = sampleBytes(frames, bytesPerSample, channels);
    if (bytes == 0 || bytes > in.remaining()) {
        in.fail();
        return {};
    }
    if (channels == 1) {
        SampleBlock data = NewSampleBlock(static_cast<std::size_t>(bytes));
        if (data) in.readBytes({reinterpret_cast<u8*>(data.get()), static_cast<std::size_t>(bytes)});
        return data;
    }
    const std::vector<u8> runs = in.readBlock(bytes);
    return interleave(runs.data(), frames, bytesPerSample, channels);
}

} // namespace qv2
