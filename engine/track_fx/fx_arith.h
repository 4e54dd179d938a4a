// Track effects, private: the arithmetic of the block routines (wrapping 32-bit two's complement; shifts
// right of negative values are arithmetic) and the view of a track's ring.
#pragma once

#include "core/song_types.h"
#include "engine/mix_buffers.h"

namespace qv2::fx {

inline s32 add(s32 a, s32 b) {
    return static_cast<s32>(static_cast<u32>(a) + static_cast<u32>(b));
}
inline s32 sub(s32 a, s32 b) {
    return static_cast<s32>(static_cast<u32>(a) - static_cast<u32>(b));
}
inline s32 mul(s32 a, s32 b) {
    return static_cast<s32>(static_cast<u32>(a) * static_cast<u32>(b));
}

// A track's ring: `base` its frame 0 (the 256-frame history lies before it), `length` its frames.
struct Ring {
    s32* base;
    u32 length;

    Ring(u32 track, u32 ringPos, s32* source)
        : base(source - u64{ringPos} * 2), length(TrackEffectRingLength[track]) {}

    // The longest delay a chunk may use: the ring less one output buffer.
    u32 maxDelay() const { return length > FramesPerBuffer ? length - FramesPerBuffer : 0; }

    // Calls run(in, source, destination, n) over the chunk in runs that neither cross the ring's end on the
    // delayed side (in = the frames `delay` before source) nor, when `disjoint`, read a frame the same run
    // writes (at most `delay` frames each), so that a run may be computed in any order.
    template <typename Run>
    void delayed(u32 ringPos, u32 frames, u32 delay, s32* destination, bool disjoint, Run&& run) const {
        u32 from = ringPos >= delay ? ringPos - delay : ringPos + length - delay;
        u32 done = 0;
        while (done < frames) {
            u32 n = frames - done;
            if (from + n > length) n = length - from;
            if (disjoint && delay != 0 && n > delay) n = delay;
            const u64 at = u64{ringPos + done} * 2;
            run(base + u64{from} * 2, base + at, destination + u64{done} * 2, n);
            done += n;
            from += n;
            if (from >= length) from = 0;
        }
    }
};

} // namespace qv2::fx
