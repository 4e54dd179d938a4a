// The automation window's view of the song: which track and pattern it shows and which envelope slot it
// edits, each slot's value range, the parameter list, the slot kept when the pattern changes, and the cycle
// of tracks that Tab walks.
#pragma once

#include <string>
#include <vector>

#include "core/song_types.h"

namespace qv2 {

inline constexpr u8 NoSlot = 0xFF;
inline constexpr u8 VolumeSlot = 8;
inline constexpr u8 FirstInstrumentSlot = 10;
inline constexpr u8 LastInstrumentSlot = 13;
inline constexpr int AutomationTrackCount = 41; // 0..31 song, 32..39 drums, 40 master

inline u16 AutomationTrack = 0;    // the track shown
inline u16 AutomationPattern = 0;  // the pattern shown: CurPattern at the last synchronisation
inline u8 AutomationSlot = NoSlot; // the envelope being edited

struct SlotRange {
    s32 min = 0;
    s32 max = 0;
    s32 defaultValue = 0;
};

// The registry slot whose parameters slots 0..7 of (pattern, track) automate: AutomationEffect, a value of
// 64 or more reading as slot 0.
int AutomatedEffect(int pattern, int track);

// Slots 0..7 the parameter's Min..Max and Default of the automated effect; 8 the volume 0..65535 (master
// 0..32768), default 32768; 10..13 the instrument parameters; anything else (none) 0..0.
SlotRange RangeOf(int pattern, int track, int slot);

struct ParamEntry {
    u8 slot;
    std::string name;
};
// "Volume" (slot 8); for tracks other than the master the automated effect's parameters with Min < Max
// (slots 0..7); for song tracks the four instrument parameters (slots 10..13).
std::vector<ParamEntry> ParameterList(int pattern, int track);

// The slot kept when the pattern changes: `slot` when its envelope exists in `mask`, else the volume when
// present, else the lowest present slot, else none.
u8 SlotAfterSync(u32 mask, u8 slot);

// The cycle of tracks Tab walks: song tracks 0..NumTracks − 1, the master, then the drum tracks while the
// drum section is on. The next (or, backwards, the previous) track; a track outside the cycle goes to its
// start.
int NextAutomationTrack(int track, bool forward);

// The name of a track on the strip: "MASTER", "D0".."D7", or the number.
std::string AutomationTrackName(int track);

} // namespace qv2
