// Distortion: above the threshold the level grows by the curvature's share only; the result is scaled by the
// gain (8.8 fixed point). Both channels alike, one value at a time.
#include "core/song_state.h"
#include "engine/track_fx/fx_arith.h"
#include "engine/track_fx/track_effects.h"

namespace qv2 {

void FxDistortion(u32 track, u32 frames, u32, s32* source, s32* destination) {
    if (track >= NumMixTracks) return;
    const EffectValues p = EffectValuesOf(TrackSettings[track]);
    const s32 gain = p[3];
    const s32 threshold = p[4];
    const s32 curvature = p[2];
    for (u64 k = 0; k < u64{frames} * 2; ++k) {
        const s32 x = source[k] >> 8;
        s32 a = x < 0 ? -x : x;
        if (a >= threshold) a = fx::add(threshold, fx::mul(a - threshold, curvature) >> 7);
        const s32 y = fx::mul(a, gain);
        destination[k] = x >= 0 ? fx::add(destination[k], y) : fx::sub(destination[k], y);
    }
}

} // namespace qv2
