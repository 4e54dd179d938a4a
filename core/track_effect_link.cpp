/*
 * Looks up effects in the registry and switches a track between them while a render may be reading
 * its slot. EffectSlot is the hand-over point: its release store pairs with the acquire load in
 * TrackEffectSlotForRender, so a render that sees the new slot also sees the flags and parameters
 * written before it.
 */
#include "core/track_effect_link.h"

#include <atomic>
#include <cstring>

namespace qv2 {

namespace {

void noRecalc(u8, u8, s32) {}

// A real function rather than a null pointer, so SwitchTrackEffect can call the link without a
// test.
constexpr TrackEffectLink NoEngine{noRecalc};
TrackEffectLink current = NoEngine;

void storeSlot(TTrackSettings& settings, u8 slot) {
    std::atomic_ref<u8>(settings.EffectSlot).store(slot, std::memory_order_release);
}

} // namespace

TrackEffectLink& trackEffectLink() {
    return current;
}

void ResetTrackEffectLink() {
    current = NoEngine;
}

int TrackEffectSlotOfId(u32 id) {
    for (int s = 0; s < NumEffectSlots; ++s)
        if (TrackEffects[s].Id == id) return s;
    return -1;
}

u32 TrackEffectIdOfSlot(u8 slot) {
    return slot < NumEffectSlots ? TrackEffects[slot].Id : 0;
}

u32 TrackEffectFlagsOfSlot(u8 slot) {
    return slot < NumEffectSlots ? TrackEffects[slot].Flags : 0;
}

void LoadSavedEffectParams(u8 track) {
    if (track >= NumMixTracks) return;
    TTrackSettings& t = TrackSettings[track];
    const u8 slot = t.EffectSlot < NumEffectSlots ? t.EffectSlot : 0;
    std::memcpy(t.EffectParams, SavedEffectParams[track][slot], sizeof t.EffectParams);
}

bool SwitchTrackEffect(u8 track, u8 slot, bool force) {
    if (track >= NumMixTracks || slot >= NumEffectSlots) return false;
    TTrackSettings& settings = TrackSettings[track];
    const u8 old = settings.EffectSlot < NumEffectSlots ? settings.EffectSlot : 0;
    if (old == slot && !force) return false;
    storeSlot(settings, 0);
    if (TTrackEffectRoutine close = TrackEffects[old].Close) close(track);
    if (TTrackEffectRoutine open = TrackEffects[slot].Open) open(track);
    settings.EffectFlags = TrackEffects[slot].Flags;
    // The track's current values are overwritten without being saved here; only what
    // SavedEffectParams already holds survives a switch.
    std::memcpy(settings.EffectParams, SavedEffectParams[track][slot], sizeof settings.EffectParams);
    // The slot is passed along because EffectSlot still holds 0 at this point.
    current.recalcEffectSlot(track, slot, -1);
    storeSlot(settings, slot);
    return true;
}

} // namespace qv2
