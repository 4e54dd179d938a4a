// The instrument filter: a resonant two-pole filter run per song track on the track's mix (type 0
// low-pass, type 1 high-pass). Its coefficients F and Q and its state live in voice 0 of the track in f64;
// the per-tick routines move F along the attack and decay curve, the filter envelope or the automation, and
// the block routine ramps F and Q sample by sample within the tick.
//
// Stability: per sample v = (x - low) F + band, low += v, band = v Q. The filter is stable while Q <= 1 and
// 0 <= F < 2 + 2Q; every path that sets a coefficient (instrument, commands, automation, ramps, values
// written from outside) keeps them there, and the output's conversion to integers saturates.
#pragma once

#include <cmath>
#include <limits>
#include <optional>

#include "core/song_types.h"
#include "qv2/extension.h"

namespace qv2 {

// ---- Coefficients (filter_coefs.cpp) ----
// F stays below (2 + 2Q) x this: just inside the stable bound, where the filter rings but never grows.
inline constexpr double FilterStableMargin = 0.999;
// F for a cutoff of `hz` at output rate `rate`: 2 - 2 cos(2 pi hz / rate).
double CutoffCoefficient(double hz, double rate);
// Q for resonance r: ((r + 2) / 138)^(1/4), at most 1 (resonance 136 and above: no damping).
double ResonanceCoefficient(double resonance);
// F kept inside the stable range for Q (non-finite values give 0).
double StableCutoff(double f, double q);
// The commands' cutoffs: 125 Hz x 2^(code / divisor) at the current MixFreq.
double CommandCutoff(double code, double divisor);

// InstrumentFilterCoefs of one instrument from its cutoff (at most a quarter of MixFreq) and resonance.
void CalcInstrumentFilter(u8 instrument);
// Every instrument's coefficients to 0.
void ClearInstrumentFilters();
// Render entry: unless the whole table was computed at the current MixFreq (a rate change, an instrument
// computed at another rate, a cleared table), it is computed again.
void RefreshFilterCoefsForRate();

// ---- Block routines (filter_block.cpp), FilterProcs[0] and [1] ----
void FilterLowPass(u32 track, u32 addToOutput, u32 frames, s32* region, s32* output);
void FilterHighPass(u32 track, u32 addToOutput, u32 frames, s32* region, s32* output);
// A filter output as a sample: rounded to nearest, halves to even, saturated (NaN gives 0). Inline: it runs
// for every sample the filter writes.
inline s32 SaturatingRound(double y) {
    constexpr double MinSample = std::numeric_limits<s32>::min();
    constexpr double MaxSample = std::numeric_limits<s32>::max();
    if (!(y > MinSample)) return std::isnan(y) ? 0 : std::numeric_limits<s32>::min();
    if (!(y < MaxSample)) return std::numeric_limits<s32>::max();
    // Adding and taking away 1.5 x 2^52 leaves y rounded as the default rounding mode does: to nearest,
    // halves to even (exact for |y| < 2^51; no library call in the per-sample loop).
    constexpr double RoundingShift = 6755399441055744.0;
    return static_cast<s32>((y + RoundingShift) - RoundingShift);
}
// True when the filter of song track `track`, given silence, writes silence and its state stays as it is:
// no coefficient ramp runs, and in each channel the band value and the step (0 - low) F are zero and low
// rounds to 0. A state that decays to a value whose steps are too small for the numbers rests there
// (denormals are flushed while rendering), so the filter need not run on a silent track.
bool FilterAtRest(u32 track);
// Given `frames` frames of silence: when every state value of song track `track`'s filter is at most 2^-300,
// moves only the coefficient ramp on over the frames and returns true; the block routine need not run.
// Its output would be silence, and the state it would have left differs from the one kept by less than
// anything later input can show: a stable filter's state grows on its own by far less than 2^100 (F is 0
// or at least about 2^-103), so when input returns (whole samples, |x| >= 1) both states lie below half a
// unit in the last place of x and of x F, (x - low) F + band and low + step round as for a zero state, and
// from that sample on the two runs are the same. A slowly decaying state (a low cutoff, a high resonance)
// would otherwise keep the filter running on silence until its values flush to zero.
bool FilterPassSilence(u32 track, u32 frames);

// ---- Per-tick control (filter_control.cpp) ----
// FilterControlProcs[0] and [1]: the cutoff follows the attack and decay curve.
void FilterAttackDecayTick(TVoice* voice);
// The cutoff follows the instrument's filter envelope.
void FilterEnvelopeTick(TVoice& voice, const TEnvelope& envelope);
// The filter envelope's value (0..64) at tick position p.
double FilterEnvelopeValue(const TEnvelope& envelope, u32 p);
// F and Q ramp from their current values to (goal, FilterQTarget) over n samples.
void StartFilterRamp(TVoice& voice, double goal, u32 n);
// The filter setting of the cutoff and resonance commands: targets for the coefficients given; a running
// filter ramps to them over a tick, a filter that was off is switched on with them at once.
void SetFilterTargets(TVoice& voice, std::optional<double> f, std::optional<double> q);

// ---- Automation (filter_automation.cpp) ----
// Once per tick while playing (native mode): slots 10..13 (cutoff, resonance, attack, decay) of the
// pattern's automation set the targets of each song track's voice 0.
void FilterAutomationTick();

// ---- Start-up (filter_registry.cpp) ----
// FilterProcs and FilterControlProcs of the two filter types.
void RegisterFilters();

} // namespace qv2
