// Converting the song in memory between the native and the XM-compatible module mode: pattern cells, samples
// and instruments, automation. UI thread.
#pragma once

#include "core/song_types.h"

namespace qv2 {

// The mode items and the tool bar's drop-down: nothing when the song is already in that mode, else the
// conversion below.
void SelectModuleMode(u8 mode);

// Asks first (anything but Yes changes nothing); stops playback and closes the audio output, converts,
// applies the new mode, then opens the output and restarts playback as they were.
void ChangeModuleMode(u8 mode);

// The conversions themselves, on the song model only (ModuleMode already set to the new mode by the caller,
// the output closed). Each ends with the new mode's refresh, so the song is consistent without a window.
void ConvertToXM();
void ConvertToNative();

} // namespace qv2
