// The pattern editor's own state beside the cursor (song_state.h): column visibility, armed tracks for
// multi-track entry, edit mode, and what the last follow step saw. User-interface thread only.
#pragma once

#include "core/song_state.h" // EditMode, EditActive

namespace qv2 {

// Shown columns: volume, panning (native mode only), effect. Hidden ones are not drawn and the cursor skips
// them.
enum ColumnGroup : int { ColVolume = 0, ColPanning = 1, ColEffect = 2 };
inline u8 ColumnVisible[3] = {1, 1, 1};

inline u8 TrackArmed[32] = {};
inline u8 AnyTrackArmed = 0;    // some track among 0 .. NumTracks - 1 is armed
inline s32 MultiTrackLast = -1; // the track that received the last multi-track note; -1 none

inline u8 MouseSelecting = 0;
inline u8 GridRedrawEnabled = 0; // the grid may be drawn: set once the main window first shows

inline u16 LastPlayPosition = 0;
inline u16 LastPlayRow = 0;
inline u16 LastPlayDrumRow = 0;

// AnyTrackArmed from TrackArmed over the song's tracks.
void UpdateAnyTrackArmed();

// The cursor within the song's layout: a column of the mode (an XM song has fewer), a track of the song.
// Every path that changes the mode or the track count runs it before anything draws the cursor.
void ClampCursorToLayout();

} // namespace qv2
