// Delay, Stereo Delay and Flange: block routines on the track's ring, and the LFOs of the two last.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/audio_settings.h"
#include "core/song_state.h"
#include "engine/track_fx/fx_arith.h"
#include "engine/track_fx/track_effects.h"

namespace qv2 {

namespace {

using fx::add;
using fx::mul;
using fx::sub;

// Keeps 128 - o and 128 + o in FxStereoDelay within 1..255; a negative factor would wrap in the
// unsigned gain product.
constexpr s32 MaxLfoOffset = 127;
constexpr u64 FlangeRate = 44100;

// The delay in frames of P0 ticks, at most the ring's cap.
u32 tickDelay(u16 ticks, const fx::Ring& ring) {
    // Multiplied in 64 bits and capped before the cast, so a large product cannot wrap into a
    // short delay.
    return static_cast<u32>(
        std::min<u64>(u64{ticks} * SamplesPerTick.load(std::memory_order_relaxed), ring.maxDelay()));
}

// Depth and feedback act as signed 8-bit factors: only their low byte counts.
s32 lowByte(u16 v) {
    // 127 stays 127, but 200 becomes -56, which inverts the echo.
    return static_cast<s8>(v & 0xFF);
}

// One turn takes `period` ticks; callers raise the period to at least 4, so the division never
// meets zero.
double lfoSine(u32 track, u16 period) {
    return std::sin(2 * std::numbers::pi * LFOPhase[track] / period);
}

} // namespace

void FxDelay(u32 track, u32 frames, u32 ringPos, s32* source, s32* destination) {
    if (track >= NumMixTracks) return;
    const EffectValues p = EffectValuesOf(TrackSettings[track]);
    const fx::Ring ring(track, ringPos, source);
    const s32 depth = lowByte(p[1]);
    const s32 feedback = lowByte(p[2]);
    // Runs are disjoint because src lies in the ring that later runs read, and each echo must
    // include the feedback already written. With depth and feedback 64, a value of 1000 adds 500
    // to the output, leaves 500 in the ring and adds 250 one delay later.
    ring.delayed(ringPos, frames, tickDelay(p[0], ring), destination, true,
                 [&](const s32* in, s32* src, s32* dst, u32 n) {
                     for (u64 k = 0; k < u64{n} * 2; ++k) {
                         const s32 y = in[k];
                         dst[k] = add(dst[k], mul(y, depth) >> 7);
                         src[k] = add(src[k], mul(y, feedback) >> 7);
                     }
                 });
}

void FxStereoDelay(u32 track, u32 frames, u32 ringPos, s32* source, s32* destination) {
    if (track >= NumMixTracks) return;
    const EffectValues p = EffectValuesOf(TrackSettings[track]);
    const fx::Ring ring(track, ringPos, source);
    const s32 o = std::clamp(LFOOffset[track], -MaxLfoOffset, MaxLfoOffset);
    const u32 depth = p[1] & 0xFF;
    // Unsigned 8-bit products, their high byte kept.
    const auto gainL = static_cast<s32>((static_cast<u32>(128 - o) * depth) >> 8);
    // With o = 0 and depth 64 both gains are 32, which the shift by 6 makes one half, as in
    // FxDelay. With o = 127 the left gain is 0 and the right 63.
    const auto gainR = static_cast<s32>((static_cast<u32>(128 + o) * depth) >> 8);
    const s32 feedback = lowByte(p[2]);
    ring.delayed(ringPos, frames, tickDelay(p[0], ring), destination, true,
                 [&](const s32* in, s32* src, s32* dst, u32 n) {
                     for (u64 k = 0; k < u64{n} * 2; k += 2) {
                         const s32 yl = in[k];
                         const s32 yr = in[k + 1];
                         const s32 m = add(yl, yr) >> 1;
                         dst[k] = add(dst[k], mul(m, gainL) >> 6);
                         dst[k + 1] = add(dst[k + 1], mul(m, gainR) >> 6);
                         src[k] = add(src[k], mul(yl, feedback) >> 7);
                         src[k + 1] = add(src[k + 1], mul(yr, feedback) >> 7);
                     }
                 });
}

void FxFlange(u32 track, u32 frames, u32 ringPos, s32* source, s32* destination) {
    if (track >= NumMixTracks) return;
    const EffectValues p = EffectValuesOf(TrackSettings[track]);
    const fx::Ring ring(track, ringPos, source);
    // Held at 0 because the cast to u64 would turn a negative sum into a huge delay. The sum
    // counts frames at 44100 Hz: 100 becomes 108 at a MixFreq of 48000.
    const s64 at44k = std::max<s64>(0, s64{p[0]} + LFOOffset[track]);
    const auto delay =
        static_cast<u32>(std::min<u64>(static_cast<u64>(at44k) * MixFreq / FlangeRate, ring.maxDelay()));
    // The ring is only read here, so runs may be longer than the delay.
    ring.delayed(ringPos, frames, delay, destination, false, [](const s32* in, s32*, s32* dst, u32 n) {
        for (u64 k = 0; k < u64{n} * 2; ++k) dst[k] = sub(dst[k], in[k]);
    });
}

void FxStereoDelayLfo(u32 track, void* settings, u32) {
    if (track >= NumMixTracks || settings == nullptr) return;
    const EffectValues p = EffectValuesOf(*static_cast<TTrackSettings*>(settings));
    // The phase advances after use, so the first tick after ClearTrackEffectLfos gives 0. Period
    // 96 and amplitude 32 give 32 at phase 24 and -32 at phase 72.
    LFOOffset[track] = static_cast<s32>(std::nearbyint(lfoSine(track, std::max<u16>(p[4], 4)) * p[5]));
    ++LFOPhase[track];
}

void FxFlangeLfo(u32 track, void* settings, u32) {
    if (track >= NumMixTracks || settings == nullptr) return;
    const EffectValues p = EffectValuesOf(*static_cast<TTrackSettings*>(settings));
    // The absolute value makes the delay swing upward from P0 only, twice per period.
    LFOOffset[track] =
        static_cast<s32>(std::nearbyint(std::abs(lfoSine(track, std::max<u16>(p[4], 4))) * p[5]));
    ++LFOPhase[track];
}

} // namespace qv2
