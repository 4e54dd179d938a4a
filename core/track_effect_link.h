// The track-effect registry as the song core and the song's files see it: the 64 entries (filled by the
// engine at start-up: the built-ins, then the extensions' effects; all free until then), the saved parameters
// of every effect on every track, the Id and slot lookups, and the one routine that switches a track's
// effect.
#pragma once

#include "core/image_table.h"
#include "core/song_state.h"
#include "qv2/extension.h"

namespace qv2 {

inline constexpr int NumEffectSlots = 64;
inline constexpr int NumEffectParams = 8;

QV2_IMAGE_TABLE(TrackEffects) inline TTrackEffect TrackEffects[NumEffectSlots] = {};

// The last parameter values of every effect on every song and drum track: switching back to an effect
// restores them, and the native module keeps them.
inline u16 SavedEffectParams[NumMixTracks][NumEffectSlots][NumEffectParams] = {};

// What the engine computes from a track's parameters; installed with the registry, a no-op until then.
struct TrackEffectLink {
    // Recomputes what depends on a track's parameters (param -1: all of them) for the effect in `slot`,
    // which the track is about to hold or holds.
    void (*recalcEffectSlot)(u8 track, u8 slot, s32 param);
};

TrackEffectLink& trackEffectLink();

// Back to the no-op link (tests).
void ResetTrackEffectLink();

// The first registry slot 0..63 whose effect has this Id; -1 when no slot has it (Id 0 is slot 0).
int TrackEffectSlotOfId(u32 id);
// Id and Flags of the effect in a slot (0 for a free slot or a slot out of range).
u32 TrackEffectIdOfSlot(u8 slot);
u32 TrackEffectFlagsOfSlot(u8 slot);

// True when some registry slot holds the effect with this Id.
inline bool TrackEffectRegistered(u32 id) {
    return TrackEffectSlotOfId(id) >= 0;
}

// The track's EffectParams from its saved parameters of the effect in use.
void LoadSavedEffectParams(u8 track);

// Every path that changes a track's effect goes through here. The track is parked on slot 0 (a render
// meanwhile runs no effect), the old effect's Close and the new one's Open run, the flags and the saved
// parameters are taken and what depends on them computed; the slot is stored last. A track already on the
// slot is left alone unless `force` (Close and Open of the same effect). False when nothing was done (same
// slot, a slot out of range or a track out of range).
bool SwitchTrackEffect(u8 track, u8 slot, bool force = false);

// Switches a track's effect processing on or off (the track gets or loses its effect ring, so the output is
// closed meanwhile and reopened when it was open; playback goes on); the effect views are told. Nothing for
// a track out of range or a flag that stays as it is.
void SetTrackEffectEnabled(u8 track, bool enabled);

// The slot a render uses for a track, read once per chunk.
inline u8 TrackEffectSlotForRender(int track) {
    return std::atomic_ref<u8>(TrackSettings[track].EffectSlot).load(std::memory_order_acquire);
}

} // namespace qv2
