/*
 * Turns a voice's volume and panning into left and right gains and a linear ramp towards them.
 * MixVolume and PanValue yield the volume and pan that TargetGains splits over the channels, and
 * SetupVolumeRamp takes the resulting pair as its target. A ramp is measured from the gains the
 * voice holds, so any jump in gain has to be stored before the ramp is computed.
 */
#include "engine/voice_gains.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/pitch.h"
#include "engine/voices.h"

namespace qv2 {

namespace {

constexpr u32 CutRampFrames = 64;
constexpr u32 ShortRampFrames = 8;
constexpr u32 MaxVoiceVolume = 0xFFFFFF; // far above any legal volume; keeps the products inside 64 bits

double gainValue(s32 whole, u32 frac) {
    return whole + frac / 4294967296.0;
}

void setGains(TVoice& v, s32 left, s32 right) {
    v.GainLeft = left;
    v.GainLeftFrac = 0;
    v.GainRight = right;
    v.GainRightFrac = 0;
}

// A per-sample gain change as the voice holds it: a 32.32 magnitude and a down flag. (The voice's fields are
// packed and may be misaligned, so they are assigned, never bound to references.)
struct RampStep {
    u32 whole;
    u32 frac;
    u8 down;
};

// The step words are unsigned, so the sign goes into the flag: -1.5 becomes whole 1, frac 2^31,
// down 1.
RampStep rampStep(double delta) {
    const u64 magnitude = FloatToFixed64(std::fabs(delta));
    return {static_cast<u32>(magnitude >> 32), static_cast<u32>(magnitude),
            static_cast<u8>(delta < 0.0 ? 1 : 0)};
}

// A ramp of n samples from the current gains to (left, right).
void rampTo(TVoice& v, double left, double right, u32 n) {
    const RampStep l = rampStep((left - gainValue(v.GainLeft, v.GainLeftFrac)) / n);
    const RampStep r = rampStep((right - gainValue(v.GainRight, v.GainRightFrac)) / n);
    v.RampStepLeft = l.whole;
    v.RampStepLeftFrac = l.frac;
    v.RampLeftDown = l.down;
    v.RampStepRight = r.whole;
    v.RampStepRightFrac = r.frac;
    v.RampRightDown = r.down;
    v.RampLength = n;
}

} // namespace

int PanValue(int panning, int env) {
    int p = panning;
    // The swing is scaled by the distance to the nearer edge. Panning 192 with env 64 gives 192 +
    // 64 = 256, capped to 255 and returned as 254; with env 0 it gives 128, returned as 127.
    if (env >= 0) p = std::min(p + (((env - 32) * (128 - std::abs(p - 128))) >> 5), 255);
    return std::max(p - 1, 0);
}

u32 MixVolume(const TVoice& v, bool nativeMode, u32 masterVolume, u32 trackVolume) {
    u64 volume = std::min<u64>(v.Volume, MaxVoiceVolume); // a copy: the packed field may be misaligned
    // Slot volume 128 leaves the volume unchanged.
    if (nativeMode) volume = volume * v.SlotVolume / 128;
    return static_cast<u32>((volume * masterVolume * trackVolume) >> 30);
}

GainPair TargetGains(u32 volume, int pan, int env, u32 fadeVolume, u8 polarity) {
    const s64 v = volume;
    const s64 f = fadeVolume;
    if (env >= 0) {
        s64 right = v * pan * env / 254;
        s64 left = v * (254 - pan) * env / 254;
        if (polarity & 1) left = -left;
        if (polarity & 2) right = -right;
        // The shift of 29 removes 14 bits of envelope and 15 of fade-out: volume 1000, pan 127,
        // env 16384 and fade 32768 give 500 on each side.
        return {static_cast<s32>((left * f) >> 29), static_cast<s32>((right * f) >> 29)};
    }
    s64 left = ((v * (254 - pan) / 254) * f) >> 15;
    s64 right = ((v * pan / 254) * f) >> 15;
    if (polarity & 1) left = -left;
    if (polarity & 2) right = -right;
    return {static_cast<s32>(left), static_cast<s32>(right)};
}

void SetupVolumeRamp(TVoice& v, GainPair target, const RampContext& ctx) {
    // Read before the branches below clear VoiceShortRamp, and kept at 1 or more because rampTo
    // divides by it.
    const u32 n = std::max<u32>(HasFlag(v, VoiceShortRamp) ? ShortRampFrames : ctx.tickFrames, 1);
    if (HasFlag(v, VoiceNewNote)) {
        ClearFlag(v, VoiceNewNote | VoiceShortRamp);
        if (HasFlag(v, VoiceCut)) {
            rampTo(v, 0, 0, CutRampFrames);
        } else if (ctx.fadeAhead && v.IsPreview == 0) {
            // The targets are stored first so that the fade has a level to fall from.
            setGains(v, target.left, target.right);
            rampTo(v, 0, 0, n);
        } else {
            setGains(v, 0, 0);
            rampTo(v, target.left, target.right, ShortRampFrames);
        }
        return;
    }
    // Tested before the cut, so a replaced voice that is also cut fades over n samples instead of
    // 64.
    if (ctx.fadeAhead && ctx.replaced) {
        ClearFlag(v, VoiceShortRamp);
        rampTo(v, 0, 0, n);
        return;
    }
    if (HasFlag(v, VoiceCut)) {
        ClearFlag(v, VoiceShortRamp);
        rampTo(v, 0, 0, CutRampFrames);
        return;
    }
    // Comes after the new-note, replacement and cut cases, which therefore ramp even with ramping
    // off.
    if (!ctx.rampingOn) {
        setGains(v, target.left, target.right);
        v.RampLength = 0;
        return;
    }
    rampTo(v, target.left, target.right, n);
    // With all four step words zero the gains would not move, so no ramp is left running.
    if ((v.RampStepLeft | v.RampStepLeftFrac | v.RampStepRight | v.RampStepRightFrac) == 0) v.RampLength = 0;
}

} // namespace qv2
