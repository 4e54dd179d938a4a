// Delay: one channel of a stereo sample moves later; the sample grows by the delay, the other channel stays
// in place and is silent in the new frames. Loop points stay.
#include <algorithm>
#include <charconv>
#include <optional>

#include "core/services.h"
#include "core/song_blocks.h"
#include "core/user_texts.h"
#include "engine/sample_fx/sample_access.h"
#include "engine/sample_fx/sample_functions.h"
#include "engine/sample_fx/sample_texts.h"

namespace qv2 {

namespace {

constexpr s64 MaxDelayFrames = 44100;

// The edit's integer value; 0 when it is not a number.
s64 delayOf(std::string_view text) {
    s64 v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() ? v : 0;
}

} // namespace

u32 DelaySample(u32, u32 instrument, u32 sample, s8*, u32, u32, u32, u32, u32 channels) {
    samplefn::SampleRecord rec{};
    if (channels != 2 || !samplefn::SampleRecord::find(instrument, sample, rec) || rec.channels != 2)
        return 0;
    samplefn::Range data{};
    if (!samplefn::Range::make(rec.slot->load(), rec.size, 0, 0xFFFFFFFF, rec.bytes, rec.channels, data))
        return 0;
    const SampleTexts& texts = CurrentSampleTexts();
    const std::optional<DelayAnswer> answer =
        prompter().delay({texts.delayCaption, "441", texts.left, texts.right, "OK"});
    if (!answer) return 0;
    const s64 asked = delayOf(answer->text);
    if (asked <= 0) return 0;
    const auto delay = static_cast<u64>(std::min(asked, MaxDelayFrames));
    const u32 moved = answer->channel == 1 ? 1 : 0;

    const u64 frames = data.end;
    const u64 bytesOut = (frames + delay) * data.frameBytes();
    s8* block = bytesOut <= MaxSampleBytes ? AllocSampleData(bytesOut) : nullptr;
    if (block == nullptr) {
        prompter().warning(Msg[MsgOutOfMemory]);
        return 0;
    }
    // The block starts zeroed: the moved channel's first frames and the other's new frames stay silent.
    const samplefn::Range out{block, data.bytes, 2, 0, static_cast<u32>(frames + delay)};
    for (u64 i = 0; i < frames; ++i) {
        out.set((i + delay) * 2 + moved, data.get(i * 2 + moved));
        out.set(i * 2 + (1 - moved), data.get(i * 2 + (1 - moved)));
    }
    rec.size = static_cast<u32>(bytesOut);
    rec.replace(block);
    return 0;
}

} // namespace qv2
