// What the track-effects window does to the song, without a widget: the track and effect lists, the effect
// chosen (switching the track's effect on when the user picked one while it was off), and Copy and Paste
// Parameters.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/song_types.h"

namespace qv2 {

struct FxListEntry {
    std::string text;
    int value; // the track, or the registry slot
};

// "D0".."D7" (drum tracks 32..39) first while the drum section is on, then the song tracks "0".."n − 1".
std::vector<FxListEntry> FxTrackList();
// "0 No effect", then each slot 1..63 with a non-zero Id: the Id in upper-case hex, a blank, the Name.
std::vector<FxListEntry> FxEffectList();
// The index of the entry with this value, or -1.
int FxListIndex(const std::vector<FxListEntry>& list, int value);

// The effect list's change: the track takes the slot; only a user's choice of an effect other than "No
// effect" on a track whose effect is off also switches the effect on.
void ChooseTrackEffect(u8 track, u8 slot, bool userChoice);

struct FxParamClipboard {
    u16 slot = 0; // 0: empty
    std::array<u16, 8> values{};
};

// Copy (the track's slot is not 0): the slot and the track's saved parameters of it.
bool CopyEffectParams(u8 track, FxParamClipboard& clipboard);
// Paste (the clipboard holds a slot): the saved parameters of that slot take the clipboard's values, then the
// track switches to it even when it holds it already (Close and Open), its parameters are loaded and
// computed, and the views are told. The effect stays on or off as it was.
bool PasteEffectParams(u8 track, const FxParamClipboard& clipboard);

} // namespace qv2
