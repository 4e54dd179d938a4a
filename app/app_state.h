// State that start-up records for the windows: the system's fonts (read by the Qt side at start-up).
#pragma once

#include "core/short_string.h"
#include "core/song_types.h"

namespace qv2 {

// Face names and heights (pixels) of the system's message, status-bar and icon-title fonts; empty names when
// the desktop gave none.
inline ShortString<255> MessageFontName;
inline ShortString<255> StatusFontName;
inline ShortString<255> IconFontName;
inline s32 MessageFontHeight = 0;
inline s32 StatusFontHeight = 0;
inline s32 IconFontHeight = 0;

// True from the end of start-up to the start of shut-down: the host routines that act on the windows or the
// whole song wait for it.
inline bool AppStarted = false;

} // namespace qv2
