// The track-effect registry as the song's files see it: which registry slot holds an effect Id, the Id and
// flags of a slot, and the routines a loaded song runs for each track. The engine's registry installs its
// own table when it starts; until then the seven built-in effects answer (their Id is their slot) and
// have no routines to run.
#pragma once

#include "core/song_state.h"

namespace qv2 {

inline constexpr int NumEffectSlots = 64;
inline constexpr int NumEffectParams = 8;

// The last parameter values of every effect on every song and drum track: switching back to an effect
// restores them, and the native module keeps them.
inline u16 SavedEffectParams[NumMixTracks][NumEffectSlots][NumEffectParams] = {};

struct TrackEffectLink {
    // The first registry slot 0..63 whose effect has this Id; -1 when no slot has it.
    int (*slotOfId)(u32 id);
    // Id and Flags of the effect in a slot (0 for a free slot).
    u32 (*idOfSlot)(u8 slot);
    u32 (*flagsOfSlot)(u8 slot);
    // The slot's Open routine for the track, when the entry has one.
    void (*openEffect)(u8 slot, u8 track);
    // The track's EffectParams from its saved parameters of the effect in use.
    void (*loadSavedEffectParams)(u8 track);
    // Recomputes what depends on a track's parameters (param -1: all of them).
    void (*recalcTrackEffect)(u8 track, s32 param);
};

TrackEffectLink& trackEffectLink();

// Back to the built-in table (tests).
void ResetTrackEffectLink();

// True when some registry slot holds the effect with this Id.
inline bool TrackEffectRegistered(u32 id) {
    return trackEffectLink().slotOfId(id) >= 0;
}

} // namespace qv2
