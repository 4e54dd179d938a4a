// Mix kernels, private: the fixed-point formats and the reading and scaling of one frame of sample data.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/song_types.h"

namespace qv2::mix {

// Positions and steps are 32.32 fixed point held in a signed 64-bit word: the integer part (a frame index,
// negative before the data) in the high half, the fraction in the low half. Gains and ramp steps are 32.32
// too, but kept in unsigned words so that a ramp that runs past the range wraps instead of overflowing.
using Fix32 = s64;
using Gain32 = u64;

inline constexpr int FracBits = 32;

constexpr Fix32 toFix(s64 frames) {
    return frames * (s64{1} << FracBits);
}
constexpr Fix32 toFix(s64 intPart, u32 frac) {
    return toFix(intPart) + frac;
}
constexpr s64 fixInt(Fix32 x) {
    return x >> FracBits;
} // floor
constexpr u32 fixFrac(Fix32 x) {
    return static_cast<u32>(x);
}
constexpr s32 gainInt(Gain32 g) {
    return static_cast<s32>(static_cast<u32>(g >> FracBits));
}
constexpr Gain32 toGain(s32 intPart, u32 frac) {
    return (u64{static_cast<u32>(intPart)} << FracBits) | frac;
}

// The largest step integer part a voice may have; larger values play at this step.
inline constexpr u32 MaxStepInt = 32;
// Sample lengths and loop points are capped here, far above any sample that fits in memory, so that every
// position the kernels compute (at most a step beyond a bound) stays well inside the 64-bit range.
inline constexpr u32 MaxFrames = (1u << 30) - 64;

// Sample formats, numbered as the routine index: (bytes per sample - 1) * 2 + (channels - 1).
enum class SampleFormat : unsigned { Mono8 = 0, Stereo8 = 1, Mono16 = 2, Stereo16 = 3 };

template <SampleFormat F>
struct FormatTraits {
    static constexpr bool Stereo = F == SampleFormat::Stereo8 || F == SampleFormat::Stereo16;
    static constexpr bool Wide = F == SampleFormat::Mono16 || F == SampleFormat::Stereo16;
    using Elem = std::conditional_t<Wide, s16, s8>;
    static constexpr int Channels = Stereo ? 2 : 1;
};

// One frame's value per channel (mono data gives the same value to both).
struct FrameValue {
    s32 left;
    s32 right;
};

// Reads channel `ch` of frame `index`. Checked reads give 0 for a frame outside the sample, so that a
// ping-pong overshoot or an interpolation tap past the end is silent; unchecked reads are for runs known to
// be inside.
template <SampleFormat F, bool Checked>
inline s32 readSample(const typename FormatTraits<F>::Elem* data, s64 index, int ch, s64 length) {
    if constexpr (Checked) {
        if (index < 0 || index >= length) return 0;
    }
    return data[index * FormatTraits<F>::Channels + ch];
}

// Linear interpolation on the values of the sample's own width: s0 + ((s1 - s0) * f15 >> 15) with the top 15
// bits of the fraction. (s1 - s0) * f15 stays below 2^31 for 16-bit data.
inline s32 interpolate(s32 s0, s32 s1, u32 frac) {
    const s32 f15 = static_cast<s32>(frac >> 17);
    return s0 + (((s1 - s0) * f15) >> 15);
}

template <SampleFormat F, bool Linear, bool Checked>
inline FrameValue readFrame(const typename FormatTraits<F>::Elem* data, Fix32 pos, s64 length) {
    const s64 p = fixInt(pos);
    auto channel = [&](int ch) {
        const s32 s0 = readSample<F, Checked>(data, p, ch, length);
        if constexpr (!Linear) {
            return s0;
        } else {
            return interpolate(s0, readSample<F, Checked>(data, p + 1, ch, length), fixFrac(pos));
        }
    };
    if constexpr (FormatTraits<F>::Stereo) {
        return {channel(0), channel(1)};
    } else {
        const s32 v = channel(0);
        return {v, v};
    }
}

// value × the gain's integer part; 16-bit data is shifted right by 8 so that a full-scale sample at gain
// 65536 gives ±2^23 for both widths. The product is 64-bit: over-unity gains (up to about 2^18) overflow 32
// bits with 16-bit data. The result is taken modulo 2^32, as the buffers hold 32-bit values.
template <SampleFormat F>
inline s32 scale(s32 value, s32 gain) {
    const s64 product = s64{value} * gain;
    if constexpr (FormatTraits<F>::Wide) {
        return static_cast<s32>(product >> 8);
    } else {
        return static_cast<s32>(product);
    }
}

// Accumulation into a buffer wraps modulo 2^32 (an extreme mix wraps rather than being undefined).
inline s32 wrapAdd(s32 a, s32 b) {
    return static_cast<s32>(static_cast<u32>(a) + static_cast<u32>(b));
}

} // namespace qv2::mix
