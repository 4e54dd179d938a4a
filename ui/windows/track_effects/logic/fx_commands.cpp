/*
 * Works on the song's tables directly and keeps no state of its own; the caller owns the lists and
 * the clipboard. The track commands test the track number before using it as an index, and copy
 * and paste report by their result whether they did anything.
 */
#include "ui/windows/track_effects/logic/fx_commands.h"

#include <cstdio>
#include <cstring>

#include "core/services.h"
#include "core/song_state.h"
#include "core/track_effect_link.h"
#include "engine/track_fx/track_effects.h"
#include "ui/windows/shared/logic/registry_names.h"

namespace qv2 {

std::vector<FxListEntry> FxTrackList() {
    std::vector<FxListEntry> list;
    if (DrumsEnabled != 0)
        for (int d = 0; d < NumDrumTracks; ++d) list.push_back({"D" + std::to_string(d), FirstDrumTrack + d});
    for (int t = 0; t < NumTracks && t < MaxSongTracks; ++t) list.push_back({std::to_string(t), t});
    return list;
}

std::vector<FxListEntry> FxEffectList() {
    std::vector<FxListEntry> list{{"0 " + std::string(ShownRegistryName("No effect")), 0}};
    for (int slot = 1; slot < NumEffectSlots; ++slot) {
        const TTrackEffect& fx = TrackEffects[slot];
        if (fx.Id == 0) continue;
        // Room for eight hex digits, the blank and the end mark, ten characters in all.
        char id[12];
        std::snprintf(id, sizeof id, "%X ", fx.Id);
        // The length is bounded by the field's size, so a name that fills it without an end mark
        // is not read past its end.
        list.push_back(
            {id + std::string(ShownRegistryName({fx.Name, strnlen(fx.Name, sizeof fx.Name)})), slot});
    }
    return list;
}

int FxListIndex(const std::vector<FxListEntry>& list, int value) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].value == value) return static_cast<int>(i);
    return -1;
}

void ChooseTrackEffect(u8 track, u8 slot, bool userChoice) {
    if (track >= NumMixTracks) return;
    SetTrackEffect(track, slot);
    // The slot is set before the effect is switched on, so it is the new effect that starts.
    if (userChoice && slot != 0 && TrackEffectEnabled[track] == 0) SetTrackEffectEnabled(track, true);
}

bool CopyEffectParams(u8 track, FxParamClipboard& clipboard) {
    if (track >= NumMixTracks) return false;
    const u8 slot = TrackSettings[track].EffectSlot;
    if (slot == 0 || slot >= NumEffectSlots) return false;
    clipboard.slot = slot;
    // The byte count comes from the song's row, so the clipboard's array must stay at least that
    // large.
    std::memcpy(clipboard.values.data(), SavedEffectParams[track][slot],
                sizeof SavedEffectParams[track][slot]);
    return true;
}

bool PasteEffectParams(u8 track, const FxParamClipboard& clipboard) {
    if (track >= NumMixTracks || clipboard.slot == 0 || clipboard.slot >= NumEffectSlots) return false;
    // The saved row is filled before LoadSavedEffectParams runs, which would otherwise bring back
    // the slot's earlier values.
    std::memcpy(SavedEffectParams[track][clipboard.slot], clipboard.values.data(),
                sizeof SavedEffectParams[track][clipboard.slot]);
    SwitchTrackEffect(track, static_cast<u8>(clipboard.slot), true);
    LoadSavedEffectParams(track);
    RecalcTrackEffect(track, -1);
    ui().effectViewsChanged(track);
    return true;
}

} // namespace qv2
