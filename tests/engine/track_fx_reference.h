// Plain per-frame forms of the track effects, written straight from their formulas: the differential tests
// hold the engine's block and tick routines to them, bit for bit. Products are taken in 64 bits and cut to
// 32 (the wrapping 32-bit product); the ring is read modulo its length.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "core/song_types.h"

namespace qv2::test {

// Gives the expected results of the track effects, one frame and channel at a time. Each form
// reads the ring through RingSim::x, adds its result to dst and, where the effect feeds back,
// writes into the ring, so frames must be taken in order. cut() brings 64-bit sums and products
// back to 32 bits by way of unsigned types, which keeps the wrap free of signed overflow. For the
// analog filter, refAnalogTick() sets the targets and refAnalog() moves towards them, both sharing
// a RefAnalog that lives across calls.
inline s32 cut(s64 v) {
    return static_cast<s32>(static_cast<u32>(static_cast<u64>(v)));
}

// A track ring with its 256-frame history in front.
struct RingSim {
    u32 length;
    std::vector<s32> memory;
    // Samples are interleaved, so 256 frames of history take 512 values and base() points just
    // behind them.
    explicit RingSim(u32 len) : length(len), memory((256 + u64{len}) * 2, 0) {}
    s32* base() { return memory.data() + 512; }
    s32& x(s64 k, int ch) {
        // The remainder of a negative k is negative in C++, hence the added length: k = -1 in a
        // ring of 1000 gives 999.
        const s64 m = ((k % length) + length) % length;
        return base()[m * 2 + ch];
    }
};

// A copy of the settings the engine reads from globals, taken once per comparison so that both
// sides work from the same numbers.
struct RefContext {
    u16 p[8];
    u32 spt, fpb, rate;
    s32 lfoOffset;
};

inline u64 refMaxDelay(const RingSim& r, u32 fpb) {
    // The test guards the unsigned subtraction, which would wrap to a huge delay if the ring were
    // no longer than one buffer.
    return r.length > fpb ? r.length - fpb : 0;
}

inline void refDelay(RingSim& r, const RefContext& c, u32 pos, u32 frames, s32* dst) {
    const u64 d = std::min<u64>(u64{c.p[0]} * c.spt, refMaxDelay(r, c.fpb));
    // Only the low byte counts, and as a signed value: 127 is the strongest positive amount, while
    // 200 becomes -56 and inverts the echo.
    const s32 depth = static_cast<s8>(c.p[1]), feedback = static_cast<s8>(c.p[2]);
    for (u32 i = 0; i < frames; ++i) {
        const s64 p = s64{pos} + i;
        for (int ch = 0; ch < 2; ++ch) {
            // Read before the ring is written, since with a delay of 0 both are the same frame.
            // With a delay shorter than the chunk, later frames read the feedback written by
            // earlier ones.
            const s32 y = r.x(p - static_cast<s64>(d), ch);
            dst[i * 2 + ch] = cut(s64{dst[i * 2 + ch]} + (cut(s64{y} * depth) >> 7));
            r.x(p, ch) = cut(s64{r.x(p, ch)} + (cut(s64{y} * feedback) >> 7));
        }
    }
}

inline void refStereoDelay(RingSim& r, const RefContext& c, u32 pos, u32 frames, s32* dst) {
    const u64 d = std::min<u64>(u64{c.p[0]} * c.spt, refMaxDelay(r, c.fpb));
    const s32 o = std::clamp(c.lfoOffset, -127, 127);
    // The offset moves the signal between the sides. With P1 at 100, an offset of 127 gives 100 >>
    // 8 = 0 on the left and 25500 >> 8 = 99 on the right.
    const s32 gl = ((128 - o) * (c.p[1] & 0xFF)) >> 8, gr = ((128 + o) * (c.p[1] & 0xFF)) >> 8;
    const s32 feedback = static_cast<s8>(c.p[2]);
    for (u32 i = 0; i < frames; ++i) {
        const s64 p = s64{pos} + i;
        const s32 yl = r.x(p - static_cast<s64>(d), 0), yr = r.x(p - static_cast<s64>(d), 1);
        const s32 m = cut(s64{yl} + yr) >> 1;
        dst[i * 2] = cut(s64{dst[i * 2]} + (cut(s64{m} * gl) >> 6));
        dst[i * 2 + 1] = cut(s64{dst[i * 2 + 1]} + (cut(s64{m} * gr) >> 6));
        // The output carries the average of both sides, but each side feeds back only its own
        // delayed signal.
        r.x(p, 0) = cut(s64{r.x(p, 0)} + (cut(s64{yl} * feedback) >> 7));
        r.x(p, 1) = cut(s64{r.x(p, 1)} + (cut(s64{yr} * feedback) >> 7));
    }
}

inline void refFlange(RingSim& r, const RefContext& c, u32 pos, u32 frames, s32* dst) {
    // A negative sum would mean reading ahead of the current frame, so it stops at 0. The result
    // counts frames at 44100 Hz and is scaled to the actual rate below.
    const s64 at = std::max<s64>(0, s64{c.p[0]} + c.lfoOffset);
    const u64 d = std::min<u64>(static_cast<u64>(at) * c.rate / 44100, refMaxDelay(r, c.fpb));
    for (u32 i = 0; i < frames; ++i)
        for (int ch = 0; ch < 2; ++ch)
            dst[i * 2 + ch] = cut(s64{dst[i * 2 + ch]} - r.x(s64{pos} + i - static_cast<s64>(d), ch));
}

inline void refFilter(RingSim& r, const s32* h, int n, u32 pos, u32 frames, s32* dst) {
    for (u32 i = 0; i < frames; ++i) {
        const s64 p = s64{pos} + i;
        for (int ch = 0; ch < 2; ++ch) {
            s32 y = 0;
            // Pairs one frame from the far end with one from the near end, so n taps cover frames
            // p - 2n to p - 1. The tap h[n] belongs to frame p - n, so h must hold n + 1 values.
            // The order of shifts and cuts decides the low bits and has to stay.
            for (int j = 0; j < n; ++j)
                y = cut(s64{y} +
                        (cut(s64{cut(s64{r.x(p - 2 * n + j, ch)} + r.x(p - 1 - j, ch)) >> 6} * h[j]) >> 7));
            y = cut(s64{y} + (cut(s64{r.x(p - n, ch) >> 6} * h[n]) >> 7));
            dst[i * 2 + ch] = cut(s64{dst[i * 2 + ch]} + y);
        }
    }
}

inline void refDistortion(RingSim& r, const RefContext& c, u32 pos, u32 frames, s32* dst) {
    const s64 g = c.p[3], t = c.p[4], k = c.p[2];
    for (u32 i = 0; i < frames; ++i)
        for (int ch = 0; ch < 2; ++ch) {
            const s64 x = r.x(s64{pos} + i, ch) >> 8;
            s64 a = x < 0 ? -x : x;
            // Above the threshold only k / 128 of the excess passes: k = 0 limits flat at t and k
            // = 128 leaves the magnitude unchanged.
            if (a >= t) a = cut(t + (cut((a - t) * k) >> 7));
            const s32 y = cut(a * g);
            s32& out = dst[i * 2 + ch];
            out = x >= 0 ? cut(s64{out} + y) : cut(s64{out} - y);
        }
}

// f and q are the coefficients in use, moved by their steps while ramp counts down the frames
// left. band and low hold one filter state per channel, left first.
struct RefAnalog {
    double f = 0, q = 0, fStep = 0, qStep = 0;
    u32 ramp = 0;
    double band[2] = {}, low[2] = {};
};

inline s32 refRound(double v) {
    // NaN has to be caught first because clamp would let it through, and converting NaN or an
    // out-of-range double to an integer is undefined.
    if (std::isnan(v)) return 0;
    return static_cast<s32>(std::clamp(std::nearbyint(v), -2147483648.0, 2147483647.0));
}

inline void refAnalog(RingSim& r, RefAnalog& s, u32 pos, u32 frames, s32* dst) {
    for (u32 i = 0; i < frames; ++i) {
        for (int ch = 0; ch < 2; ++ch) {
            // Uses low and band as the previous frame left them. band is stored already multiplied
            // by q, so a changed q takes effect one frame later.
            const double v = (r.x(s64{pos} + i, ch) - s.low[ch]) * s.f + s.band[ch];
            s.low[ch] += v;
            s.band[ch] = v * s.q;
            const s32 out = refRound(s.low[ch]);
            r.x(s64{pos} + i, ch) = out;
            dst[i * 2 + ch] = cut(s64{dst[i * 2 + ch]} + out);
        }
        // Steps once per frame, after both channels, so left and right are filtered with the same
        // coefficients.
        if (s.ramp > 0) {
            s.q += s.qStep;
            s.f += s.fStep;
            --s.ramp;
        }
    }
}

inline double refSine(u32 phase, u32 period) {
    return std::sin(2 * std::numbers::pi * phase / period);
}

// The Analog Filter's tick: P1 lowered to a quarter of the rate (returned), targets ramped over the tick.
inline u16 refAnalogTick(RefAnalog& s, u16 (&p)[8], u32 phase, u32 rate, u32 spt) {
    // A period of at least 2 keeps the sine from dividing by 0.
    const double sn = refSine(phase, std::max<u16>(p[4], 2));
    // The squared sine lowers the cutoff in both halves of the wave. With P5 at 127 or above, g
    // falls to 1 - 127 / 128 = 1 / 128 at the peak, so it never reaches 0.
    const double g = 1 - sn * sn * std::min<u16>(p[5], 127) / 128;
    p[1] = static_cast<u16>(std::min<u32>(p[1], rate / 4));
    const double f = 2 - 2 * std::cos(2 * std::numbers::pi * p[1] * g / rate);
    // With P2 at its limit of 128 this is (130 / 138) ^ 0.25, about 0.985, which stays below 1 so
    // that the resonance dies away.
    const double q = std::pow((std::min<u16>(p[2], 128) + 2) / 138.0, 0.25);
    // The steps start from the present values, so a ramp cut short continues without a jump. spt
    // must not be 0.
    s.fStep = (f - s.f) / spt;
    s.qStep = (q - s.q) / spt;
    s.ramp = spt;
    return p[1];
}

} // namespace qv2::test
