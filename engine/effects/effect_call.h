// What every effect routine works on: voice 0 of the track, the row's cell, the tick within the row and the
// command's parameter; the volume units and clamps the command sets share; and the named quirks where the
// FastTracker and Impulse Tracker sets run one routine differently. Audio thread only.
//
// The voice records are packed: their wider fields may sit misaligned, so routines assign them and never bind
// references or pointers to them.
#pragma once

#include <algorithm>

#include "core/song_state.h"
#include "engine/cell_rules.h"
#include "qv2/extension.h"

namespace qv2 {

// Where the command sets differ inside a shared routine.
enum EffectQuirk : u32 {
    // A restart first copies the playing note into the background, where it fades out over 64 samples
    // (FastTracker E9x and R); without it the note restarts in place (Impulse Tracker Q).
    QuirkRetrigFadesOldNote = 1u << 0,
    // A delayed note also takes the native cell's panning column (FastTracker EDx).
    QuirkDelayTakesPanning = 1u << 1,
};

inline constexpr u32 FastTrackerQuirks = QuirkRetrigFadesOldNote | QuirkDelayTakesPanning;
inline constexpr u32 ImpulseTrackerQuirks = 0;

struct EffectCall {
    TVoice& v;  // voice 0 of the track
    u8* cell;   // the row's cell of the track: 7 bytes in native mode, 5 in XM mode
    u32 tick;   // tick within the row, 0 at its start
    u8 x;       // the parameter byte of a FastTracker or Impulse Tracker command
    u32 quirks; // EffectQuirk bits of the command set
    int track;  // the song track (RenderTrack)
    u8 hi() const { return static_cast<u8>(x >> 4); }
    u8 lo() const { return static_cast<u8>(x & 0x0F); }
};

inline constexpr u32 FullVolume = 0x8000; // voice and master volume at unity
inline constexpr u32 VolumeUnit = 512;    // one step of the 0..64 scales
inline constexpr u32 MaxTrackVolume = 0xFFFF;

// Volumes that move by slides: a raise never goes above `max` and never lowers a louder value; a fall stops
// at 0.
inline u32 RaiseVolume(u32 volume, u32 amount, u32 max) {
    return volume < max ? std::min(volume + amount, max) : volume;
}
inline u32 LowerVolume(u32 volume, u32 amount) {
    return volume > amount ? volume - amount : 0;
}

// A command's volume of `units` steps of `unit`, saturating at `max` where 16 bits would wrap.
inline u32 ScaledVolume(u32 units, u32 unit, u32 max) {
    return std::min(units * unit, max);
}

// The master record's and a track's volume (TrackSettings). Callers bound the values they store.
inline u32 MasterVolume() {
    return TrackSettings[MasterTrack].Volume;
}
inline void SetMasterVolume(u32 volume) {
    TrackSettings[MasterTrack].Volume = static_cast<u16>(volume);
}
inline u32 TrackVolume(int track) {
    return TrackSettings[track].Volume;
}
inline void SetTrackVolume(int track, u32 volume) {
    TrackSettings[track].Volume = static_cast<u16>(volume);
}

// Panning moves within 0..255.
inline u8 PanBy(u8 panning, int delta) {
    return static_cast<u8>(std::clamp(panning + delta, 0, 255));
}

inline bool XMCells() {
    return ModuleMode == 1;
}

// The row's cell has a note (1..96), not a key off or nothing.
inline bool RowHasNote(const u8* cell) {
    const u8 n = cell[0] & 0x7F;
    return n >= 1 && n <= 96;
}
inline bool RowHasKeyOff(const u8* cell) {
    return (cell[0] & 0x7F) == NoteKeyOff;
}

} // namespace qv2
