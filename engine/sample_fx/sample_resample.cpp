// Resample: the whole sample at a new rate. Going down, each new value is the area-weighted average of the
// old values its step covers; going up, a linear interpolation. Positions advance in 32.32 fixed point.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "core/config_state.h"
#include "core/services.h"
#include "core/song_blocks.h"
#include "core/user_texts.h"
#include "engine/sample_fx/sample_access.h"
#include "engine/sample_fx/sample_functions.h"
#include "engine/sample_fx/sample_texts.h"

namespace qv2 {

namespace {

constexpr s64 MinRate = 5000;
constexpr s64 MaxRate = 96000;
constexpr s64 MaxXMRate = 65535;
constexpr double MinRatio = 1.0 / 16;
constexpr double FractionScale = 4294967296.0;

struct Source {
    const samplefn::Range& data;
    u64 frames;
    s64 at(u64 frame, u32 ch) const { return frame < frames ? data.get(frame * data.channels + ch) : 0; }
};

// Down (step above 1): the weights take the upper 16 bits of the fractions at 15-bit precision, the sum is
// divided by the step in 8.24 fixed point and truncated.
s32 averaged(const Source& s, u32 ch, u64 from, u64 to) {
    const u64 i0 = from >> 32, i1 = to >> 32;
    const s64 w1 = 32768 - static_cast<s64>((from & 0xFFFFFFFF) >> 17);
    const s64 w2 = static_cast<s64>((to & 0xFFFFFFFF) >> 17);
    s64 sum = w1 * s.at(i0, ch) + w2 * s.at(i1, ch);
    for (u64 i = i0 + 1; i < i1; ++i) sum += 32768 * s.at(i, ch);
    const auto step = static_cast<s64>((to - from) >> 8);
    return static_cast<s32>(sum * 512 / std::max<s64>(step, 1));
}

// Up: s[i] + ((s[i + 1] - s[i]) * (f16 shr 1)) shr 15.
s32 interpolated(const Source& s, u32 ch, u64 pos) {
    const u64 i = pos >> 32;
    const s64 f = static_cast<s64>((pos >> 16) & 0xFFFF) >> 1;
    const s64 a = s.at(i, ch);
    return static_cast<s32>(a + (((s.at(i + 1, ch) - a) * f) >> 15));
}

std::optional<s64> integerOf(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    s64 v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

} // namespace

u32 ResampleSample(u32, u32 instrument, u32 sample, s8*, u32, u32, u32, u32, u32) {
    samplefn::SampleRecord rec{};
    if (!samplefn::SampleRecord::find(instrument, sample, rec) || rec.rate == 0) return 0;
    samplefn::Range data{};
    if (!samplefn::Range::make(rec.slot->load(), rec.size, 0, 0xFFFFFFFF, rec.bytes, rec.channels, data))
        return 0;
    const SampleTexts& texts = CurrentSampleTexts();
    const std::optional<std::string> answer =
        prompter().input(texts.resampleCaption, texts.resamplePrompt, std::to_string(rec.rate));
    // Cancel or a text that is not a number leaves the sample as it is.
    const std::optional<s64> asked = answer ? integerOf(*answer) : std::nullopt;
    if (!asked) return 0;
    s64 rate = std::clamp<s64>(*asked, MinRate, rec.xm ? MaxXMRate : MaxRate);
    double ratio = static_cast<double>(rec.rate) / static_cast<double>(rate);
    if (ratio < MinRatio) {
        ratio = MinRatio;
        rate = s64{rec.rate} * 16;
    }
    if (rate == rec.rate) return 0;

    const u64 frames = data.end;
    const u32 frameBytes = data.frameBytes();
    const auto framesOut = static_cast<u64>(std::nearbyint(static_cast<double>(frames) / ratio)) + 1;
    const u64 bytesOut = framesOut * frameBytes;
    s8* block = bytesOut <= MaxSampleBytes ? AllocSampleData(bytesOut) : nullptr;
    if (block == nullptr) {
        prompter().warning(Msg[MsgOutOfMemory]);
        return 0;
    }
    const samplefn::Range out{block, data.bytes, data.channels, 0, static_cast<u32>(framesOut)};
    const Source source{data, frames};
    const auto step = static_cast<u64>(ratio * FractionScale);
    const bool down = rate < rec.rate;
    for (u32 ch = 0; ch < data.channels; ++ch) {
        u64 pos = 0;
        for (u64 j = 0; j < framesOut; ++j, pos += step)
            out.set(j * data.channels + ch,
                    down ? averaged(source, ch, pos, pos + step) : interpolated(source, ch, pos));
    }
    rec.size = static_cast<u32>(bytesOut);
    rec.rate = static_cast<u32>(rate);
    rec.loopStart = static_cast<u32>(std::nearbyint(rec.loopStart / ratio));
    rec.loopEnd = static_cast<u32>(std::nearbyint(rec.loopEnd / ratio));
    rec.replace(block);
    return 0;
}

} // namespace qv2
