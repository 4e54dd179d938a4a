// The entries through which the render loop calls the instrument filter, the track effects and an extension's
// post-mix routine. The render loop owns the call sites; the filter and the track effects fill these tables
// at start-up (and extensions through the registries). Until they do, every entry is nil and the render
// loop skips it: no filtering, no track effect, no automation of either.
#pragma once

#include <atomic>

#include "core/song_state.h"
#include "core/track_effect_link.h"
#include "qv2/extension.h"

extern "C" {
// Instrument filter block routine: filters a track's region of `frames` stereo frames in place and, when
// addToOutput is 1, adds the result into the output region.
typedef void (*TFilterProc)(uint32_t track, uint32_t addToOutput, uint32_t frames, int32_t* region,
                            int32_t* output);
// Per-tick control of a voice's filter coefficients.
typedef void (*TFilterControlProc)(TVoice* voice);
}

namespace qv2 {

inline constexpr int NumFilterTypes = 32;

// ---- Instrument filter ----
struct TFilterCoefs {
    double F;
    double Q;
};
// Coefficients per instrument, precomputed by the filter code (engine/filter/); a note with the filter on
// takes them as targets.
inline TFilterCoefs InstrumentFilterCoefs[256] = {};
// By filter type, filled by RegisterFilters: the block routine and the per-tick control routine.
inline TFilterProc FilterProcs[NumFilterTypes] = {};
inline TFilterControlProc FilterControlProcs[NumFilterTypes] = {};

// ---- Track effects ----
inline TTrackEffectProc TrackEffectProcs[NumEffectSlots] = {};
inline TTrackEffectTickProc TrackEffectTickProcs[NumEffectSlots] = {};
inline u32 TrackParamsChanged[NumMixTracks] = {}; // bit p: parameter p changed by automation this tick
// Parameter bits changed from the audio context (automation, the "Set track parameter" commands) that the
// track-effects window takes over at its next refresh.
inline std::atomic<u32> FXChangedParams{0};
// Once per tick while playing with track effects on.
inline void (*TrackEffectAutomationTickEntry)() = nullptr;

// ---- Extension post-mix routine (nil: none) ----
inline std::atomic<TPostMixProc> PostMixHook{nullptr};

} // namespace qv2
