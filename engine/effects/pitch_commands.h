// Pitch commands shared by the native, FastTracker and Impulse Tracker sets: slides, tone portamento,
// vibrato, arpeggio. Pitch changes multiply the step; exponents are in octaves (a slide of a sixteenths of a
// semitone is a / 192). Audio thread only.
#pragma once

#include "core/song_types.h"
#include "engine/effects/effect_wave.h"
#include "qv2/extension.h"

namespace qv2 {

// The step the voice plays as a real number (exactly BaseStep when nothing modulates it).
double CurrentStep(const TVoice& v);

// A slid step goes to BaseStep and the step, kept within what a voice can play.
void SetSlidStep(TVoice& v, double step);

// Portamento: the current step x 2^octaves.
void SlidePitch(TVoice& v, double octaves);

// Tone portamento from `from` towards TargetStep by the factor 2^octaves, never past it.
void SlideTowardsTarget(TVoice& v, double from, double octaves);

// Tone portamento of the tracker sets: speed x in sixteenths of a semitone (0: PortaMemory, which it
// remembers), every tick but 0, from the current step.
void TrackerTonePortamento(TVoice& v, u32 tick, u8 x);

// Vibrato: speed and depth (0: the voice's memory, each; others are remembered); the step swings around
// BaseStep by up to depth / depthDivisor octaves, then the phase advances. Marks the pitch as modulated.
void Vibrato(TVoice& v, const WaveShape& shape, double depthDivisor, u8 speed, u8 depth);
inline constexpr double TrackerVibratoDivisor = 192.0; // depth in sixteenths of a semitone
inline constexpr double NativeVibratoDivisor = 3072.0; // depth in 1/256 semitone

// Arpeggio x (nibbles in semitones), by tick mod 3 from TargetStep; x = 0 with the pitch modulated: back to
// TargetStep.
void Arpeggio(TVoice& v, u32 tick, u8 x);

} // namespace qv2
