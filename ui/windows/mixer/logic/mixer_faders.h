// The mixer's fader rules: the thumb's place, the volume a drag or a page click gives, the keys of a
// selected fader (by scan code) and the wheel. Track faders run 0..65535, the master's 0..32768; 32768 is
// unity for both.
#pragma once

#include "core/song_types.h"

namespace qv2 {

inline constexpr u32 TrackFaderMax = 65535;
inline constexpr u32 MasterFaderMax = 32768;
inline constexpr u32 FaderUnity = 32768;
inline constexpr int FaderPageStep = 4096;
inline constexpr int FaderLineStep = 256;

// The volume limited to the fader's range.
u32 LimitFaderVolume(s64 volume, bool master);
// Thumb offset 0..116 from the fader top: (max − v) × 116 div max.
int ThumbOffset(u32 volume, bool master);
// The volume of a thumb dragged to `offset` (any offset; the result is limited).
u32 DragVolume(int offset, bool master);
// A press above (up) or below the thumb: ±4096, limited.
u32 PageVolume(u32 volume, bool up, bool master);
// The wheel over a selected fader: volume + delta × 4096 div 120, limited.
u32 WheelVolume(u32 volume, int delta, bool master);

enum class FaderKeyAction {
    None,     // not a fader key
    Volume,   // the selected fader takes `volume`
    Select,   // the selection moves to `selected` (a column or the master)
    Deselect, // no fader is selected
};

struct FaderKeyResult {
    FaderKeyAction action = FaderKeyAction::None;
    u32 volume = 0;
    int selected = 0;
};

// A key (scan code) with fader `selected` (a column 0..columnCount − 1, or MixerMaster) at `volume`: Home,
// End, Page Up/Down, Up/Down change the volume; Left/Right go round columns 0..n − 1 and the master;
// Enter (main or keypad) and Esc deselect.
FaderKeyResult FaderKey(u8 scan, int selected, u32 volume, int columnCount);

} // namespace qv2
