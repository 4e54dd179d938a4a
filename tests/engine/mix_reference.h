// A per-frame reference of the mix routines for the tests: one frame at a time, every rule tested on every
// frame, positions, gains and ramps held as an integer part and a 32-bit fraction with explicit carries. It
// shares no code with the kernels, so that a differential test compares two independent readings of the same
// rules.
#pragma once

#include <algorithm>
#include <cstdint>

#include "qv2/extension.h"

namespace qv2::test {

struct RefFormat {
    int bytesPerSample; // 1 or 2
    int channels;       // 1 or 2
    bool linear;
};

namespace refdetail {

// An integer part and a 32-bit fraction, added and subtracted with carry and borrow.
struct Pair {
    int64_t i;
    uint32_t f;
    void add(int64_t si, uint32_t sf) {
        const uint32_t nf = f + sf;
        i += si + (nf < f ? 1 : 0);
        f = nf;
    }
    void sub(int64_t si, uint32_t sf) {
        const uint32_t nf = f - sf;
        i -= si + (nf > f ? 1 : 0);
        f = nf;
    }
};

// A gain wraps in 32 bits like the record's field.
inline int64_t wrap32(int64_t x) {
    return static_cast<int32_t>(static_cast<uint32_t>(x));
}

inline int32_t sampleAt(const TVoice& v, const RefFormat& fmt, int64_t frame, int ch, int64_t length) {
    if (frame < 0 || frame >= length) return 0; // outside the sample: silence
    const int64_t k = frame * fmt.channels + ch;
    if (fmt.bytesPerSample == 1) return v.Data[k];
    return reinterpret_cast<const int16_t*>(v.Data)[k];
}

inline void put(int32_t* frame, int32_t left, int32_t right, bool add) {
    if (add) {
        frame[0] = static_cast<int32_t>(static_cast<uint32_t>(frame[0]) + static_cast<uint32_t>(left));
        frame[1] = static_cast<int32_t>(static_cast<uint32_t>(frame[1]) + static_cast<uint32_t>(right));
    } else {
        frame[0] = left;
        frame[1] = right;
    }
}

} // namespace refdetail

inline void ReferenceMix(const RefFormat& fmt, TVoice& v, TMixCall& c) {
    using namespace refdetail;
    if (v.Data == nullptr || c.Frames == 0) return;

    // Set-up: bounds (an invalid loop plays without loop), start position, direction, step.
    const int64_t length = std::min<uint32_t>(c.Length, (1u << 30) - 64);
    uint32_t mode = c.LoopMode;
    int64_t loopEnd = std::min<int64_t>(c.LoopEnd, length);
    int64_t loopStart = std::min<int64_t>(c.LoopStart, loopEnd);
    if ((mode != 1 && mode != 2) || loopStart >= loopEnd) {
        mode = 0;
        loopStart = 0;
        loopEnd = length;
    }
    Pair pos{static_cast<int32_t>(v.PositionInt), v.PositionFrac};
    bool back = (v.Flags & QV2_VOICE_BACKWARDS) != 0;
    // Beyond the sample: restart at 0, except a ping-pong turn's overshoot (less than 33 frames past the end
    // while going back, or before frame 0 while going forward).
    const bool inside = pos.i >= 0 && pos.i <= length;
    const bool overshoot =
        mode == 2 && (back ? pos.i > length && pos.i - length <= 32 : pos.i < 0 && pos.i >= -33);
    if (!inside && !overshoot) pos.i = 0;
    const bool belowStart = mode == 2 && back && pos.i < loopStart;
    const int64_t stepI = v.StepInt > 32 ? 32 : v.StepInt;
    const uint32_t stepF = v.StepInt > 32 ? 0 : v.StepFrac;
    Pair gl{v.GainLeft, v.GainLeftFrac};
    Pair gr{v.GainRight, v.GainRightFrac};

    int32_t* track = c.TrackPos;
    int32_t* out = c.OutputPos;
    const uint32_t frames = c.Frames;
    uint32_t produced = 0;
    bool stopped = false;
    while (produced < frames) {
        // 1. The value of each channel.
        int32_t value[2];
        for (int ch = 0; ch < 2; ++ch) {
            const int src = fmt.channels == 2 ? ch : 0;
            const int32_t s0 = sampleAt(v, fmt, pos.i, src, length);
            value[ch] = s0;
            if (fmt.linear) {
                const int32_t s1 = sampleAt(v, fmt, pos.i + 1, src, length);
                value[ch] = s0 + (((s1 - s0) * static_cast<int32_t>(pos.f >> 17)) >> 15);
            }
        }
        // 2. Scaling by the gains' integer parts.
        int64_t left = static_cast<int64_t>(value[0]) * static_cast<int32_t>(gl.i);
        int64_t right = static_cast<int64_t>(value[1]) * static_cast<int32_t>(gr.i);
        if (fmt.bytesPerSample == 2) {
            left >>= 8;
            right >>= 8;
        }
        // 3. Track and output frames.
        put(track + 2 * produced, static_cast<int32_t>(left), static_cast<int32_t>(right),
            c.TrackHasData != 0);
        if (c.AddToOutput != 0)
            put(out + 2 * produced, static_cast<int32_t>(left), static_cast<int32_t>(right), true);
        ++produced;
        // 4. Advance.
        if (back) {
            pos.sub(stepI, stepF);
        } else {
            pos.add(stepI, stepF);
        }
        // 5. Loop handling.
        if (!back) {
            if (pos.i >= loopEnd) {
                if (mode == 0) stopped = true;
                if (mode == 1) pos.i = loopStart + (pos.i - loopStart) % (loopEnd - loopStart);
                if (mode == 2) back = true;
            }
        } else if (mode == 2 && !belowStart) {
            if (pos.i <= loopStart) back = false;
        } else if (pos.i <= 0) {
            stopped = true;
        }
        if (stopped) break;
        // 6. Volume ramp.
        if (v.RampLength > 0) {
            --v.RampLength;
            if (v.RampLeftDown != 0) {
                gl.sub(v.RampStepLeft, v.RampStepLeftFrac);
            } else {
                gl.add(v.RampStepLeft, v.RampStepLeftFrac);
            }
            if (v.RampRightDown != 0) {
                gr.sub(v.RampStepRight, v.RampStepRightFrac);
            } else {
                gr.add(v.RampStepRight, v.RampStepRightFrac);
            }
            gl.i = wrap32(gl.i);
            gr.i = wrap32(gr.i);
        }
    }

    // 7. Write back.
    v.PositionInt = static_cast<uint32_t>(pos.i);
    v.PositionFrac = pos.f;
    v.Flags = static_cast<uint8_t>(back ? (v.Flags | QV2_VOICE_BACKWARDS) : (v.Flags & ~QV2_VOICE_BACKWARDS));
    v.GainLeft = static_cast<int32_t>(gl.i);
    v.GainLeftFrac = gl.f;
    v.GainRight = static_cast<int32_t>(gr.i);
    v.GainRightFrac = gr.f;
    c.TrackPos = track + 2 * produced;
    c.Frames = frames - produced;
    if (stopped) {
        v.Data = nullptr;
    } else {
        c.Frames = 0;
    }
}

} // namespace qv2::test
