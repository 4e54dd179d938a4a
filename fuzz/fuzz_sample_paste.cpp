// The sample editor's paste on any clipboard bytes, into a small sample of each format, with and without a
// selection, or into an empty sample (layout in fuzz_input.h). Afterwards the sample is as it was, or holds
// whole frames with its loop inside them.
#include <cstring>

#include "core/song_blocks.h"
#include "file_fuzzing.h"
#include "formats/samples/sample_edits.h"

using namespace qv2;

namespace {

// An in-memory clipboard that reports a wave even when its bytes are empty, so the paste also has
// to cope with a zero-length one.
class Clip final : public WaveClipboard {
public:
    std::vector<u8> bytes;
    bool hasWave() const override { return true; }
    std::optional<std::vector<u8>> wave() const override { return bytes; }
    void setWave(std::vector<u8> b) override { bytes = std::move(b); }
    void clear() override { bytes.clear(); }
};

constexpr u8 Slot = 7;
constexpr u32 Frames = 12;

// Only format, rate, size and loop fields are written; the rest of the header stays as the fresh
// song left it. The loop 2..10 lies inside the 12 frames.
void makeSample(u8 bytesPerSample, u8 channels, bool empty) {
    TSampleHeader& h = SampleHeaders[Slot];
    h.BytesPerSample = bytesPerSample;
    h.Channels = channels;
    h.BytesPerFrame = static_cast<u8>(bytesPerSample * channels);
    h.Rate = 22050;
    h.Size = empty ? 0 : Frames * h.BytesPerFrame;
    h.Frames = empty ? 0 : Frames;
    h.LoopType = LoopForward;
    h.LoopStart = empty ? 0 : 2;
    h.LoopEnd = empty ? 0 : 10;
    s8* data = nullptr;
    if (!empty) {
        data = AllocSampleData(h.Size);
        // Multiples of 7 stay distinct modulo 256 over the at most 48 bytes, so a moved or lost
        // byte shows up in the later comparison.
        for (u32 i = 0; i < h.Size; ++i) data[i] = static_cast<s8>(i * 7);
    }
    // The slot gives up its old block in the exchange, and that block is then freed.
    FreeSampleData(SampleData[Slot].exchange(data));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* bytes, std::size_t size) {
    if (size < 1) return 0;
    const auto song = fuzz::FreshSong();
    const u8 selector = bytes[0];
    // Selector 7, for example, gives 2 bytes, 2 channels and 48 bytes of data, with frames 3..9
    // selected.
    makeSample(static_cast<u8>((selector & 2) != 0 ? 2 : 1), static_cast<u8>((selector & 1) != 0 ? 2 : 1),
               (selector & 8) != 0);
    CurSample = Slot;
    SmpCursor = 4;
    SmpSelStart = (selector & 4) != 0 ? 3 : 5;
    SmpSelEnd = (selector & 4) != 0 ? 9 : 5;
    // Header and data are copied because the paste may change both.
    const TSampleHeader before = SampleHeaders[Slot];
    std::vector<u8> dataBefore(before.Size);
    if (before.Size != 0) std::memcpy(dataBefore.data(), SampleData[Slot].load(), before.Size);

    Clip clip;
    clip.bytes.assign(bytes + 1, bytes + size);
    const PasteResult result = PasteIntoSample(*SampleTarget::Of(0, Slot, 0), clip);

    const TSampleHeader& h = SampleHeaders[Slot];
    const s8* data = SampleData[Slot].load();
    if (result == PasteResult::Nothing) {
        // The header is packed, so no padding bytes can upset a bytewise comparison.
        fuzz::Require(std::memcmp(&h, &before, sizeof h) == 0);
        fuzz::Require(before.Size == 0 || std::memcmp(data, dataBefore.data(), before.Size) == 0);
    } else {
        // A zero frame size must be ruled out before the divisions below.
        fuzz::Require(h.BytesPerFrame == h.BytesPerSample * h.Channels && h.BytesPerFrame != 0);
        fuzz::Require(h.Size % h.BytesPerFrame == 0 && h.Frames == h.Size / h.BytesPerFrame);
        fuzz::Require((data != nullptr) == (h.Size != 0));
        fuzz::Require(h.LoopStart <= h.LoopEnd && h.LoopEnd <= h.Frames);
        fuzz::Require(SmpSelStart <= SmpSelEnd && SmpSelEnd <= h.Frames);
    }
    fuzz::CheckSongInvariants();
    return 0;
}
