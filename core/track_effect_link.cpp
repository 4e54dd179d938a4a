#include "core/track_effect_link.h"

#include <cstring>
#include <iterator>

namespace qv2 {

namespace {

// "No effect", Delay, Stereo Delay, Filter, Flange, Analog Filter, Distortion: Id = slot.
constexpr u32 BuiltinFlags[] = {0x1, 0x1, 0x101, 0x0, 0x101, 0x100, 0x0};
constexpr int BuiltinCount = static_cast<int>(std::size(BuiltinFlags));

int builtinSlotOfId(u32 id) {
    return id < static_cast<u32>(BuiltinCount) ? static_cast<int>(id) : -1;
}
u32 builtinIdOfSlot(u8 slot) {
    return slot < BuiltinCount ? slot : 0;
}
u32 builtinFlagsOfSlot(u8 slot) {
    return slot < BuiltinCount ? BuiltinFlags[slot] : 0;
}
void noOpen(u8, u8) {}
void loadSaved(u8 track) {
    if (track >= NumMixTracks) return;
    TTrackSettings& t = TrackSettings[track];
    const u8 slot = t.EffectSlot < NumEffectSlots ? t.EffectSlot : 0;
    std::memcpy(t.EffectParams, SavedEffectParams[track][slot], sizeof t.EffectParams);
}
void noRecalc(u8, s32) {}

constexpr TrackEffectLink Builtins{builtinSlotOfId, builtinIdOfSlot, builtinFlagsOfSlot,
                                   noOpen,          loadSaved,       noRecalc};

TrackEffectLink current = Builtins;

} // namespace

TrackEffectLink& trackEffectLink() {
    return current;
}

void ResetTrackEffectLink() {
    current = Builtins;
}

} // namespace qv2
