/*
 * Edits sample data by building a replacement block and committing it. An edit takes an Extent of
 * the present data, clamps the selection to it, assembles the new bytes and passes them to a
 * PendingSample, whose commit is the last step that touches the sample. The Extent still describes
 * the old data, so after a commit the shape must be read again. Selections count frames while
 * blocks count bytes, with bytesPerFrame converting between them.
 */
#include "formats/samples/sample_edits.h"

#include <algorithm>
#include <cstring>

#include "core/services.h"
#include "core/song_blocks.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "formats/codecs/sample_convert.h"
#include "formats/io/block_ptr.h"
#include "formats/samples/sample_current.h"
#include "formats/samples/sample_headers.h"
#include "formats/samples/wave_clip.h"

namespace qv2 {

namespace {

// The sample's bytes as the edits see them: its data, or none when it has no bytes.
struct Extent {
    // Borrowed from the sample, so it must not be used once a commit has replaced the data.
    const s8* data;
    SampleShape shape;
    bool hasData() const { return data != nullptr && shape.size != 0 && shape.bytesPerFrame != 0; }
};

Extent extentOf(const SampleTarget& t) {
    return {t.data().load(), ShapeOf(t)};
}

void showOutOfMemory() {
    prompter().warning(Msg[MsgOutOfMemory]);
}

// A block for `size` bytes, or nil after "Out of memory!" (also beyond what a sample may hold).
SampleBlock newBlock(u64 size) {
    // The size arrives as u64 so that a sum beyond 32 bits is refused here rather than wrapped;
    // callers narrow it only afterwards.
    SampleBlock block = size <= MaxSampleBytes ? NewSampleBlock(static_cast<std::size_t>(size)) : nullptr;
    if (!block) showOutOfMemory();
    return block;
}

// Bytes [from, from + count) of `data` to `out`.
void copyBytes(s8* out, const s8* data, u64 from, u64 count) {
    if (count != 0) std::memcpy(out, data + from, static_cast<std::size_t>(count));
}

// The clip's data in a sample block, made signed, cut to whole frames; nil without memory (after the message)
// or without bytes.
SampleBlock clipData(const std::vector<u8>& bytes, const WaveClipFormat& f, u32& size) {
    // 10 bytes with a blockAlign of 4 are cut to 8. The size is set even when the block fails,
    // which lets the caller tell missing memory (size above 0) from an empty clip (size 0).
    size = f.dataBytes - f.dataBytes % f.blockAlign;
    if (size == 0) return nullptr;
    SampleBlock block = newBlock(size);
    if (!block) return nullptr;
    std::memcpy(block.get(), bytes.data() + WaveClipHeaderBytes, size);
    // Flipping the top bit turns unsigned into signed: 128 becomes 0 and 0 becomes -128.
    if (f.bits == 8)
        for (u32 i = 0; i < size; ++i)
            block.get()[i] = static_cast<s8>(static_cast<u8>(block.get()[i]) ^ 0x80);
    return block;
}

} // namespace

void ClampSampleSelection(u32 frames) {
    SmpCursor = std::min(SmpCursor, frames);
    SmpSelStart = std::min(SmpSelStart, frames);
    // SmpSelStart must be clamped first, as it is the lower bound here; an end before the start
    // becomes an empty selection.
    SmpSelEnd = std::clamp(SmpSelEnd, SmpSelStart, frames);
}

std::vector<u8> CopySampleSelection(const SampleTarget& t) {
    const Extent e = extentOf(t);
    if (!e.hasData()) return {};
    ClampSampleSelection(e.shape.frames);
    const u32 bpf = e.shape.bytesPerFrame;
    const u32 count = (SmpSelEnd - SmpSelStart) * bpf;
    // A count of 0 makes WaveImage take the whole sample, so the start is set to 0 with it.
    return WaveImage(t.instrument, t.slot, t.xm, count != 0 ? SmpSelStart * bpf : 0, count);
}

bool CutSampleSelection(const SampleTarget& t, WaveClipboard& clipboard) {
    const Extent e = extentOf(t);
    ClampSampleSelection(e.shape.frames);
    if (!e.hasData() || SmpSelStart == SmpSelEnd) return false;
    const u64 bpf = e.shape.bytesPerFrame;
    const u64 head = SmpSelStart * bpf;
    const u64 cut = (SmpSelEnd - SmpSelStart) * bpf;
    // The min keeps the unsigned subtraction from wrapping if the selection's end lies beyond the
    // stored bytes.
    const u64 tail = e.shape.size - std::min<u64>(e.shape.size, SmpSelEnd * bpf);
    // With 100 frames of 4 bytes and frames 10 to 30 selected, head is 40, cut 80 and tail 280,
    // which leaves 320 bytes. At 0 no block is made and the sample ends up without data.
    const u64 size = head + tail;
    SampleBlock block;
    if (size != 0) {
        block = newBlock(size);
        if (!block) return false;
        copyBytes(block.get(), e.data, 0, head);
        copyBytes(block.get() + head, e.data, head + cut, tail);
    }
    // Placed after the allocation, so a failed cut leaves the clipboard alone, and before the
    // commit, because the image is made from the sample's present data.
    clipboard.setWave(WaveImage(t.instrument, t.slot, t.xm, static_cast<u32>(head), static_cast<u32>(cut)));
    PendingSample pending(t);
    pending.setData(std::move(block), static_cast<u32>(size));
    pending.commit();
    SmpSelEnd = SmpCursor = SmpSelStart;
    return true;
}

PasteResult PasteIntoSample(const SampleTarget& t, const WaveClipboard& clipboard) {
    const Extent e = extentOf(t);
    ClampSampleSelection(e.shape.frames);
    if (!clipboard.hasWave()) return PasteResult::Nothing;
    const std::optional<std::vector<u8>> bytes = clipboard.wave();
    const std::optional<WaveClipFormat> f = bytes ? ReadWaveClip(*bytes) : std::nullopt;
    if (!f) {
        prompter().warning(Msg[MsgInvalidFormat]);
        return PasteResult::Nothing;
    }
    u32 clipSize = 0;
    SampleBlock clip = clipData(*bytes, *f, clipSize);
    // Only a missing block with a size above 0 is a failure; a clip without bytes goes on.
    if (!clip && clipSize != 0) return PasteResult::Nothing;
    const auto clipBytesPerSample = static_cast<u8>(f->bits / 8);
    PendingSample pending(t);

    if (!e.hasData()) {
        pending.setFormat(clipBytesPerSample, static_cast<u8>(f->channels));
        pending.setRate(f->rate);
        pending.setData(std::move(clip), clipSize);
        pending.defaultVolume();
        pending.commit();
        CountXMSampleSlot(t);
        SmpSelStart = 0;
        // Read again after the commit, since e still holds the empty sample's shape.
        SmpSelEnd = t.xm ? 0 : ShapeOf(t).frames;
        return PasteResult::Filled;
    }

    // The clip in the sample's format: bits first, then channels.
    const SampleShape& s = e.shape;
    // The channel conversion is told the sample's bytes per sample, so the clip must already have
    // that depth.
    if (clipBytesPerSample != s.bytesPerSample && !ConvertSampleBits(clip, clipSize, clipBytesPerSample))
        return PasteResult::Nothing;
    if (f->channels != s.channels &&
        !ConvertSampleChannels(clip, clipSize, s.bytesPerSample, static_cast<u8>(f->channels)))
        return PasteResult::Nothing;
    const u64 bpf = s.bytesPerFrame;
    const u64 head = SmpSelStart * bpf;
    const u64 tail = s.size - std::min<u64>(s.size, SmpSelEnd * bpf);
    // The clip takes the place of the selection: head 40, a clip of 80 and tail 280 make 400
    // bytes. With an empty selection head and tail meet, and the clip is purely inserted.
    const u64 size = head + clipSize + tail;
    SampleBlock block = newBlock(size);
    if (!block) return PasteResult::Nothing;
    copyBytes(block.get(), e.data, 0, head);
    copyBytes(block.get() + head, clip.get(), 0, clipSize);
    copyBytes(block.get() + head + clipSize, e.data, SmpSelEnd * bpf, tail);
    pending.setData(std::move(block), static_cast<u32>(size));
    pending.commit();
    // clipSize is in the sample's own format by now: 80 bytes at 4 per frame, pasted at frame 10,
    // select frames 10 to 30.
    SmpSelEnd = SmpSelStart + static_cast<u32>(clipSize / bpf);
    return PasteResult::Inserted;
}

bool ChangeSampleFormat(const SampleTarget& t, SampleFormatChange change, bool wide, bool convert) {
    const Extent e = extentOf(t);
    ClampSampleSelection(e.shape.frames);
    const auto wanted = static_cast<u8>(wide ? 2 : 1);
    const bool bits = change == SampleFormatChange::Bits;
    if ((bits ? e.shape.bytesPerSample : e.shape.channels) == wanted) return false;
    const u8 bytesPerSample = bits ? wanted : e.shape.bytesPerSample;
    const u8 channels = bits ? e.shape.channels : wanted;
    PendingSample pending(t);
    pending.setFormat(bytesPerSample, channels);
    // Without data there is nothing to convert, so only the format changes.
    if (!e.hasData()) {
        pending.setData(nullptr, 0);
        pending.commit();
        return true;
    }
    u32 size = e.shape.size;
    SampleBlock block;
    if (convert) {
        const bool done =
            bits ? ConvertSampleBitsInto(e.data, size, e.shape.bytesPerSample, block)
                 : ConvertSampleChannelsInto(e.data, size, e.shape.bytesPerSample, e.shape.channels, block);
        // Returning without a commit drops the pending format along with the data.
        if (!done) return false;
    } else {
        // The same bytes read in the new format: whole frames of it.
        size -= size % (u32{bytesPerSample} * channels);
        if (size != 0) {
            block = newBlock(size);
            if (!block) return false;
            copyBytes(block.get(), e.data, 0, size);
        }
    }
    pending.setData(std::move(block), size);
    pending.commit();
    return true;
}

} // namespace qv2
