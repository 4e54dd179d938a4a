/*
 * Builds the contents of the effect and output popups as plain data, reading the track and effect
 * tables at the moment of the call. An item's value is what a choice stands for: an effect slot,
 * an output track or the effect switch. PopupItemColumns then spreads a finished list over columns
 * without changing it, giving one column number per item.
 */
#include "ui/windows/mixer/logic/mixer_popups.h"

#include <cstdio>
#include <cstring>

#include "core/song_state.h"
#include "core/track_effect_link.h"
#include "core/user_texts.h"
#include "ui/windows/shared/logic/registry_names.h"

namespace qv2 {
namespace {

constexpr int MsgTrackWord = 35; // "Track " / "Piste "

// The Id in upper-case hex without padding.
std::string HexId(u32 id) {
    char text[12];
    std::snprintf(text, sizeof text, "%X", id);
    return text;
}

} // namespace

std::vector<MixerPopupItem> EffectPopupItems(int track, int checkedSlot, bool english) {
    // A track outside the table counts as off, which leaves the effect items disabled and offers
    // the switch as "Enable".
    const bool on = track >= 0 && track < NumTrackEntries && TrackEffectEnabled[track] != 0;
    std::vector<MixerPopupItem> items;
    MixerPopupItem toggle;
    toggle.value = EffectSwitchItem;
    toggle.text = on ? (english ? "Disable track effect" : "Désactiver l'effet de piste")
                     : (english ? "Enable track effect" : "Activer l'effet de piste");
    items.push_back(toggle);
    items.push_back({{}, 0, false, true, true});
    for (int slot = 0; slot < NumEffectSlots; ++slot) {
        const TTrackEffect& fx = TrackEffects[slot];
        // Free slots are skipped, but slot 0 is listed even with Id 0, so that "no effect" can be
        // chosen.
        if (fx.Id == 0 && slot != 0) continue;
        // The length is bounded by the array, as a name that fills it has no terminator.
        std::string_view name(fx.Name, strnlen(fx.Name, sizeof fx.Name));
        if (slot == 0 && name.empty()) name = "No effect";
        items.push_back({HexId(fx.Id) + " " + std::string(ShownRegistryName(name, english)), slot,
                         slot == checkedSlot, on, false});
    }
    return items;
}

// The track indexes TrackSettings unchecked, so it must be valid. Offering only higher tracks of
// the same kind keeps the offered routes from forming a loop.
std::vector<MixerPopupItem> OutputPopupItems(int track, bool english) {
    const int output = TrackSettings[track].Output;
    std::vector<MixerPopupItem> items;
    items.push_back({OutputLabel(0, english), 0, output == 0, true, false});
    const int last = track >= FirstDrumTrack ? FirstDrumTrack + NumDrumTracks - 1 : NumTracks - 1;
    if (track + 1 <= last) items.push_back({{}, 0, false, true, true});
    for (int t = track + 1; t <= last; ++t)
        items.push_back({OutputLabel(t, english), t, output == t, true, false});
    return items;
}

// Separators take no place in the count. A switch, a separator and 16 effects put the first 15
// effects in column 0 and the last, the 17th counted item, in column 1.
std::vector<int> PopupItemColumns(const std::vector<MixerPopupItem>& items) {
    std::vector<int> columns;
    columns.reserve(items.size());
    int counted = 0;
    for (const MixerPopupItem& item : items) {
        if (item.separator) {
            columns.push_back(counted == 0 ? 0 : (counted - 1) / PopupColumnItems);
            continue;
        }
        columns.push_back(counted++ / PopupColumnItems);
    }
    return columns;
}

// Output 0 means the master, so song track 0 has no label of its own here; drum track 34 becomes
// "Drums 2".
std::string OutputLabel(int output, bool english) {
    if (output == 0) return "Master";
    if (output >= FirstDrumTrack)
        return (english ? "Drums " : "Batterie ") + std::to_string(output - FirstDrumTrack);
    return Msg[MsgTrackWord] + std::to_string(output);
}

} // namespace qv2
