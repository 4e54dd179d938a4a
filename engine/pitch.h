// Pitch steps: frames of sample data played per output frame. The voice holds its step as 32.32 fixed point
// (StepInt, StepFrac); the effect commands and slides work on real steps (NoteStep, BaseStep, TargetStep).
#pragma once

#include "core/song_types.h"
#include "qv2/extension.h"

namespace qv2 {

inline constexpr double MaxVoiceStep = 32.0;

// The step of note `note` on a sample of rate `rate` with fine pitch `fine` (1/128 semitone) and pitch
// reference `base` (the note that plays at the sample's rate): rate x 2^(fine/1536) x 2^((note-base)/12) /
// MixFreq, from the ratio tables. Indexes beyond the tables are clamped to their ends.
double PitchStep(u32 rate, int fine, int note, int base);

// A beat-synced sample plays its BeatLength frames in one beat: BeatLength / (SamplesPerTick x Speed x LPB).
double BeatSyncStep(u32 beatLength);

// Stores a step as StepInt.StepFrac, the fraction truncated to 32 bits. Steps of 32 or more play at 32.0.
// An exact 0 (and anything that is not a positive number) leaves the step unchanged.
void SetVoiceStep(TVoice& voice, double step);

// The 32.32 word SetVoiceStep stores for a positive step (0 for anything else).
u64 StepToFixed(double step);

// A non-negative real as 32.32 fixed point, truncated (0 for 0, negative and NaN; saturating).
u64 FloatToFixed64(double value);

// The voice's step as one 32.32 word, and back.
inline u64 VoiceStepFixed(const TVoice& v) {
    return (u64{v.StepInt} << 32) | v.StepFrac;
}
inline void SetVoiceStepFixed(TVoice& v, u64 step) {
    v.StepInt = static_cast<u16>(step >> 32);
    v.StepFrac = static_cast<u32>(step);
}

} // namespace qv2
