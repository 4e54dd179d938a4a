/*
 * Computes new playback steps for a voice and writes them back. Slides and arpeggio move BaseStep
 * together with the playing step, while vibrato changes the playing step alone and leaves BaseStep
 * as its centre. VoicePitchEffect links vibrato and arpeggio: both set it, and an arpeggio with
 * parameter 0 takes it as the sign to return to TargetStep.
 */
#include "engine/effects/pitch_commands.h"

#include <algorithm>
#include <cmath>

#include "engine/pitch.h"
#include "engine/voices.h"

namespace qv2 {

namespace {

// The smallest step the voice's 32.32 field holds: a slide down stops there, so that it can come back up.
constexpr double MinVoiceStep = 1.0 / 4294967296.0;

} // namespace

double CurrentStep(const TVoice& v) {
    const u64 fixed = VoiceStepFixed(v);
    const double base = v.BaseStep;
    // Prefers the stored double when both agree in fixed point, so repeated slides don't pick up
    // the rounding of the 32.32 field.
    return fixed == StepToFixed(base) ? base : static_cast<double>(fixed) / 4294967296.0;
}

void SetSlidStep(TVoice& v, double step) {
    if (!(step > 0.0)) return; // a voice without pitch has nothing to slide
    step = std::clamp(step, MinVoiceStep, MaxVoiceStep);
    v.BaseStep = step;
    SetVoiceStep(v, step);
}

void SlidePitch(TVoice& v, double octaves) {
    SetSlidStep(v, CurrentStep(v) * std::exp2(octaves));
}

void SlideTowardsTarget(TVoice& v, double from, double octaves) {
    const double target = v.TargetStep;
    if (!(from > 0.0) || !(target > 0.0)) return;
    const double factor = std::exp2(octaves);
    // With from = 1.0, a target of 1.05 and 1/12 octave, the product of about 1.059 is cut to
    // 1.05. The exponent must not be negative, or the step would move away from the target.
    SetSlidStep(v, from < target ? std::min(from * factor, target) : std::max(from / factor, target));
}

void TrackerTonePortamento(TVoice& v, u32 tick, u8 x) {
    if (x != 0) v.PortaMemory = x;
    if (tick == 0) return;
    // x = 16 gives 16 / 192 = 1/12 octave, one semitone per tick.
    SlideTowardsTarget(v, CurrentStep(v), v.PortaMemory / 192.0);
}

void Vibrato(TVoice& v, const WaveShape& shape, double depthDivisor, u8 speed, u8 depth) {
    if (speed != 0) v.VibratoSpeed = speed;
    if (depth != 0) v.VibratoDepth = depth;
    const double swing = WaveValue(v.VibratoPos, shape) * v.VibratoDepth / depthDivisor;
    SetVoiceStep(v, std::min<double>(v.BaseStep * std::exp2(swing), MaxVoiceStep));
    v.VibratoPos = AdvanceWave(v.VibratoPos, shape, v.VibratoSpeed);
    SetFlag(v, VoicePitchEffect);
}

void Arpeggio(TVoice& v, u32 tick, u8 x) {
    if (x == 0) {
        if (!HasFlag(v, VoicePitchEffect)) return;
        const double target = v.TargetStep;
        v.BaseStep = target;
        SetVoiceStep(v, target);
        ClearFlag(v, VoicePitchEffect);
        return;
    }
    // x = 0x47 plays 0, 4 and 7 semitones at ticks 0, 1 and 2, then starts over; each is taken
    // from TargetStep, so the offsets don't add up.
    const int semitones = tick % 3 == 0 ? 0 : tick % 3 == 1 ? x >> 4 : x & 0x0F;
    const double step = v.TargetStep * std::exp2(semitones / 12.0);
    v.BaseStep = step;
    SetVoiceStep(v, step);
    SetFlag(v, VoicePitchEffect);
}

} // namespace qv2
