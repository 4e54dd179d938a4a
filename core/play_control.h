// Starting, stopping and pausing playback. UI thread (MIDI remote keys are handed to it).
#pragma once

#include "core/song_types.h"

namespace qv2 {

// Mode 1 song, 2 pattern loop, 3 range loop, 4 export, 5 pause toggle. Opens the audio output when it is
// closed (and does nothing when it stays closed). From the stopped state playback starts at the editor's
// position, with rows reset unless Shift is held or the call resumes a pause; while playing, a new mode only
// changes PlayState. PlayState is written last, so a render that sees it also sees the position.
void StartPlay(u8 mode);

// PlayState 0 and every voice cleared; the position and rows are kept and the audio output stays open.
void StopPlay();

} // namespace qv2
