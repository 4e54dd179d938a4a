/*
 * Maps between a fader's volume, its thumb position and the input that changes it. No state is
 * kept: callers pass the current volume and selection and apply the returned value themselves. The
 * volume results all pass through LimitFaderVolume, which works in signed 64 bits so that a step
 * below zero is cut to 0 instead of wrapping.
 */
#include "ui/windows/mixer/logic/mixer_faders.h"

#include <algorithm>

#include "ui/windows/mixer/logic/mixer_layout.h"

namespace qv2 {
namespace {

enum Scan : u8 {
    ScanEsc = 1,
    ScanEnter = 28,
    ScanKeypadEnter = 156,
    ScanHome = 199,
    ScanUp = 200,
    ScanPageUp = 201,
    ScanLeft = 203,
    ScanRight = 205,
    ScanEnd = 207,
    ScanDown = 208,
    ScanPageDown = 209,
};

u32 MaxOf(bool master) {
    return master ? MasterFaderMax : TrackFaderMax;
}

FaderKeyResult Volume(s64 v, bool master) {
    return {FaderKeyAction::Volume, LimitFaderVolume(v, master), 0};
}

FaderKeyResult Select(int selected) {
    return {FaderKeyAction::Select, 0, selected};
}

} // namespace

u32 LimitFaderVolume(s64 volume, bool master) {
    return static_cast<u32>(std::clamp<s64>(volume, 0, MaxOf(master)));
}

// Offset 0 is full volume, and the division truncates. A track at 32768 gives 32767 × 116 / 65535
// = 57; the master at 32768 gives 0.
int ThumbOffset(u32 volume, bool master) {
    const s64 max = MaxOf(master);
    const s64 v = std::min<s64>(volume, max);
    return static_cast<int>((max - v) * FaderTravel / max);
}

// Inverse of ThumbOffset up to rounding: offset 57 on a track gives 65535 − 32202 = 33333. Offsets
// above the fader's top or past its travel end at the maximum or 0.
u32 DragVolume(int offset, bool master) {
    const s64 max = MaxOf(master);
    return LimitFaderVolume(max - (s64{offset} * max) / FaderTravel, master);
}

u32 PageVolume(u32 volume, bool up, bool master) {
    return LimitFaderVolume(s64{volume} + (up ? FaderPageStep : -FaderPageStep), master);
}

// Multiplying before dividing keeps partial wheel steps: delta 30 gives 1024, where 30 / 120 alone
// would give 0.
u32 WheelVolume(u32 volume, int delta, bool master) {
    return LimitFaderVolume(s64{volume} + s64{delta} * FaderPageStep / 120, master);
}

FaderKeyResult FaderKey(u8 scan, int selected, u32 volume, int columnCount) {
    const bool master = selected == MixerMaster;
    const s64 v = volume;
    switch (scan) {
    case ScanHome:
        if (master) return Volume(FaderUnity, true);
        // Home climbs in two stages on a track: 20000 goes to unity, and a second press goes to
        // 65535. End mirrors this, stopping at unity on the way to 0.
        return Volume(v >= FaderUnity ? TrackFaderMax : FaderUnity, false);
    case ScanEnd:
        if (master) return Volume(0, true);
        return Volume(v > FaderUnity ? FaderUnity : 0, false);
    case ScanPageUp: return Volume(v + FaderPageStep, master);
    case ScanPageDown: return Volume(v - FaderPageStep, master);
    case ScanUp: return Volume(v + FaderLineStep, master);
    case ScanDown: return Volume(v - FaderLineStep, master);
    // The master closes the ring between the last column and column 0; without columns the
    // selection stays on it.
    case ScanLeft:
        if (master) return Select(columnCount > 0 ? columnCount - 1 : MixerMaster);
        return Select(selected > 0 ? selected - 1 : MixerMaster);
    case ScanRight:
        if (master) return Select(columnCount > 0 ? 0 : MixerMaster);
        return Select(selected + 1 < columnCount ? selected + 1 : MixerMaster);
    case ScanEnter:
    case ScanKeypadEnter:
    case ScanEsc: return {FaderKeyAction::Deselect, 0, MixerNoFader};
    default: return {};
    }
}

} // namespace qv2
