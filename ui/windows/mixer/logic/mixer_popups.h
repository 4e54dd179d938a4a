// The mixer's two popup menus as lists of items, and the output label: the effect popup (the switch of the
// track's effect processing, then "0 No effect" and every registered effect) and the output popup ("Master",
// then the tracks above this one).
#pragma once

#include <string>
#include <vector>

#include "core/song_types.h"

namespace qv2 {

struct MixerPopupItem {
    std::string text; // UTF-8
    int value = 0;    // the effect slot or the output; -1 the effect switch
    bool checked = false;
    bool enabled = true;
    bool separator = false;
};

inline constexpr int EffectSwitchItem = -1;

// "Disable track effect" / "Enable track effect" (French "Désactiver l'effet de piste" / "Activer l'effet
// de piste"), a separator, one item per registry slot with a non-zero Id (slot 0 "0 No effect"): the Id in
// upper-case hex without padding, a blank, the Name. `checkedSlot` is checked; the effect items are enabled
// only while the track's effect is on.
std::vector<MixerPopupItem> EffectPopupItems(int track, int checkedSlot, bool english);

// "Master" (0), then, when there are tracks above this one, a separator and one item per track up to
// NumTracks − 1 (song track) or 39 (drum track), captioned as OutputLabel; the current output checked.
std::vector<MixerPopupItem> OutputPopupItems(int track, bool english);

// Items a popup shows in one column before it starts the next.
inline constexpr int PopupColumnItems = 16;

// The column of each item: a new one starts at every PopupColumnItems-th item that is not a separator
// (a separator stays in the column of the item before it).
std::vector<int> PopupItemColumns(const std::vector<MixerPopupItem>& items);

// "Master" for 0, Msg[35] + n for a song track n, "Drums " / "Batterie " + (n − 32) for a drum track n.
std::string OutputLabel(int output, bool english);

} // namespace qv2
