/*
 * Answers which slots a track offers, what values they may take and which track or slot comes
 * next. Slots 0..7 depend on the effect that AutomationEffect names for the pattern and track, so
 * ranges and names must be read again when it changes. The functions read song state and change
 * nothing.
 */
#include "ui/windows/automation/logic/auto_slots.h"

#include <algorithm>
#include <cstring>

#include "core/song_state.h"
#include "core/track_effect_link.h"
#include "ui/windows/shared/logic/registry_names.h"

namespace qv2 {
namespace {

constexpr s32 VolumeDefault = 32768;

// The master follows the song tracks here, unlike on the strip, where it comes first. Being always
// present, it keeps the cycle from being empty.
std::vector<int> TrackCycle() {
    std::vector<int> cycle;
    for (int t = 0; t < NumTracks && t < MaxSongTracks; ++t) cycle.push_back(t);
    cycle.push_back(MasterTrack);
    if (DrumsEnabled != 0)
        for (int d = 0; d < NumDrumTracks; ++d) cycle.push_back(FirstDrumTrack + d);
    return cycle;
}

bool ValidPlace(int pattern, int track) {
    return pattern >= 0 && pattern < MaxPatterns && track >= 0 && track < NumTrackEntries;
}

} // namespace

int AutomatedEffect(int pattern, int track) {
    if (!ValidPlace(pattern, track)) return 0;
    const u32 slot = AutomationEffect[pattern][track];
    return slot < NumEffectSlots ? static_cast<int>(slot) : 0;
}

SlotRange RangeOf(int pattern, int track, int slot) {
    if (slot >= 0 && slot < NumEffectParams) {
        const TTrackEffectParam& p = TrackEffects[AutomatedEffect(pattern, track)].Params[slot];
        return {static_cast<s32>(p.Min), static_cast<s32>(p.Max), static_cast<s32>(p.Default)};
    }
    if (slot == VolumeSlot) return {0, track == MasterTrack ? 32768 : 65535, VolumeDefault};
    if (slot >= FirstInstrumentSlot && slot <= LastInstrumentSlot) {
        const TAutomationParam& p = InstrumentAutomationParams[slot - FirstInstrumentSlot];
        return {static_cast<s32>(p.Min), static_cast<s32>(p.Max), static_cast<s32>(p.Default)};
    }
    return {};
}

std::vector<ParamEntry> ParameterList(int pattern, int track) {
    std::vector<ParamEntry> list{{VolumeSlot, "Volume"}};
    if (track != MasterTrack) {
        const TTrackEffect& fx = TrackEffects[AutomatedEffect(pattern, track)];
        for (int p = 0; p < NumEffectParams; ++p) {
            const TTrackEffectParam& param = fx.Params[p];
            // Parameters without a usable range are left out, so a row number in the list is not a
            // slot; use the entry's slot. The name is measured with a limit because it may fill
            // its array without a terminator.
            if (param.Min < param.Max)
                list.push_back(
                    {static_cast<u8>(p),
                     std::string(ShownRegistryName({param.Name, strnlen(param.Name, sizeof param.Name)}))});
        }
    }
    if (track >= 0 && track < MaxSongTracks)
        for (int i = 0; i < 4; ++i)
            list.push_back({static_cast<u8>(FirstInstrumentSlot + i),
                            std::string(ShownRegistryName(InstrumentAutomationParams[i].Name))});
    return list;
}

u8 SlotAfterSync(u32 mask, u8 slot) {
    // The test against 32 comes first because NoSlot (255) would be an undefined shift.
    if (slot < 32 && (mask & (1u << slot)) != 0) return slot;
    if ((mask & (1u << VolumeSlot)) != 0) return VolumeSlot;
    for (u8 s = 0; s < NumAutomationSlots; ++s)
        if ((mask & (1u << s)) != 0) return s;
    return NoSlot;
}

int NextAutomationTrack(int track, bool forward) {
    const std::vector<int> cycle = TrackCycle();
    const auto at = std::find(cycle.begin(), cycle.end(), track);
    if (at == cycle.end()) return cycle.front();
    const auto n = static_cast<std::ptrdiff_t>(cycle.size());
    const std::ptrdiff_t i = at - cycle.begin();
    // Backwards adds n − 1 instead of subtracting 1, which keeps the dividend from going negative:
    // with five tracks, index 0 goes to (0 + 4) % 5 = 4.
    return cycle[static_cast<std::size_t>((i + (forward ? 1 : n - 1)) % n)];
}

std::string AutomationTrackName(int track) {
    if (track == MasterTrack) return "MASTER";
    if (track >= FirstDrumTrack) return "D" + std::to_string(track - FirstDrumTrack);
    return std::to_string(track);
}

} // namespace qv2
