// Track effects: the registry of the 64 effects (seven built in, more from extensions), the parameters of
// each track, the switching and automation of effects, and the built-in DSP routines. The registry's entries
// and the saved parameters live with the song core (core/track_effect_link.h), which the file code reads.
//
// Every built-in block routine computes in wrapping 32-bit two's complement with arithmetic shifts, takes its
// per-block values once at the start, allocates nothing and makes no system call.
#pragma once

#include <array>
#include <cstring>

#include "core/audio_settings.h"
#include "core/track_effect_link.h"
#include "qv2/extension.h"

namespace qv2 {

inline constexpr int MaxFilterLength = 48;
inline constexpr int FilterKernelTaps = 256;

// The Filter effect's kernel per track: taps 0..N used, 8192 unity. Each kernel keeps the half length N and
// the output rate it was computed for; the block uses that N and computes the kernel again at another rate.
inline s32 FIRKernels[NumMixTracks][FilterKernelTaps] = {};
inline u8 FIRKernelLength[NumMixTracks] = {};
inline u32 FIRKernelRate[NumMixTracks] = {}; // 0: never computed
// Multiplied into every tap: N doubles, all 1.0 (FxInitFirWindow).
inline double FIRWindow[MaxFilterLength] = {};

// The track the track-effects window shows: automation reports its changed parameters in FXChangedParams.
inline u32 FXTrack = 0;
// Set by the track-effects window while it moves its own controls: SetEffectParam ignores calls meanwhile.
inline u8 FXControlsUpdating = 0;

// The LFOs of Stereo Delay, Flange and Analog Filter (cleared when playback stops).
inline u32 LFOPhase[NumMixTracks] = {};
inline s32 LFOOffset[NumMixTracks] = {};

// The Analog Filter's coefficients, their per-frame ramp and its state; zero at start, never reset (but
// for a state that left the numbers).
struct TAnalogFilterState {
    double F, Q, FStep, QStep;
    u32 RampCount;
    double BandL, BandR, LowL, LowR;
};
inline TAnalogFilterState AnalogFilterStates[NumMixTracks] = {};

// What RecalcTrackEffect computes for a slot: by what the slot holds, not by its number.
enum class EffectRecalc : u8 { None, Filter, Distortion, Extension };
inline EffectRecalc SlotRecalc[NumEffectSlots] = {};

// A track's current parameters, read once (the settings records are packed).
using EffectValues = std::array<u16, NumEffectParams>;
inline EffectValues EffectValuesOf(const TTrackSettings& settings) {
    EffectValues v;
    std::memcpy(v.data(), settings.EffectParams, sizeof settings.EffectParams);
    return v;
}

// ---- Registry (fx_registry.cpp) ----
// Start-up: the built-ins into slots 0..6 (the others free), their routines, every saved parameter at its
// default, the FIR window, the song core's link and the render loop's automation entry.
void FxInitRegistry();
// The Edit routine of the built-ins: shows the track-effects window.
void FxBuiltinEdit(u32 track);
// An extension's effect: Id below 256 replaces the entry with that Id among slots 1..63, a larger Id takes
// the first free slot of 1..63; Id 0, no such entry or a full registry drop it. The slot, or -1.
int RegisterExtensionEffect(const TTrackEffect& entry, TTrackEffectProc block, TTrackEffectTickProc tick);
// Every saved parameter of every track back to its effect's default.
void ResetSavedEffectParams();

// ---- Parameters (fx_params.cpp) ----
// The track switches to the effect in `slot` (nothing when it has it already); the views are told.
void SetTrackEffect(u8 track, u8 slot);
// One parameter of the track's effect, current and saved; ignored while FXControlsUpdating, for a parameter
// of 8 or more or a track of 40 or more; values above 65535 become 65535.
void SetEffectParam(u8 track, u8 param, u32 value);
// Recomputes what depends on the track's parameters (param -1: all of them).
void RecalcTrackEffect(u32 track, s32 param);
void RecalcEffectSlot(u8 track, u8 slot, s32 param);
// FIRWindow[0..N-1] := 1.0 for N = FilterLength.
void FxInitFirWindow();

// ---- Automation (fx_automation.cpp) ----
// Once per tick while playing with track effects on (render thread).
void FxApplyAutomationTick();

// ---- Filter kernel (fx_kernel.cpp) ----
// The kernel of half length n for the Filter parameters at `rate` into taps[0..n]; false for a type above 7
// (the kernel stays as it was).
bool ComputeFilterKernel(const EffectValues& params, u32 rate, int n, s32* taps);
// Distortion's derived values: Level and Thresold reset when too high, P3 and P4 from them.
void RecalcDistortion(EffectValues& params);
// The half length of new Filter kernels: FilterLength read as 12 or 48.
inline int CurrentFilterLength() {
    return FilterLength > 12 ? MaxFilterLength : 12;
}
// The track's kernel from its current parameters at the current output rate (on the render thread directly,
// elsewhere put in place under the render gate).
void UpdateFilterKernel(u8 track);

// ---- Block and tick routines ----
void FxDelay(u32 track, u32 frames, u32 ringPos, s32* source, s32* destination);
void FxStereoDelay(u32 track, u32 frames, u32 ringPos, s32* source, s32* destination);
void FxFilter(u32 track, u32 frames, u32 ringPos, s32* source, s32* destination);
void FxFlange(u32 track, u32 frames, u32 ringPos, s32* source, s32* destination);
void FxAnalogFilter(u32 track, u32 frames, u32 ringPos, s32* source, s32* destination);
void FxDistortion(u32 track, u32 frames, u32 ringPos, s32* source, s32* destination);
void FxStereoDelayLfo(u32 track, void* settings, u32 changed);
void FxFlangeLfo(u32 track, void* settings, u32 changed);
void FxAnalogFilterTick(u32 track, void* settings, u32 changed);

// LFOPhase and LFOOffset of every track to 0.
void ClearTrackEffectLfos();

} // namespace qv2
