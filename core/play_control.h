// Starting, stopping and pausing playback. UI thread (MIDI remote keys are handed to it).
#pragma once

#include <functional>

#include "core/song_types.h"

namespace qv2 {

// Mode 1 song, 2 pattern loop, 3 range loop, 4 export, 5 pause toggle. Opens the audio output when it is
// closed (and does nothing when it stays closed). From the stopped state playback starts at the editor's
// position, with rows reset unless Shift is held or the call resumes a pause; while playing, a new mode only
// changes PlayState. PlayState is written last, so a render that sees it also sees the position.
void StartPlay(u8 mode);

// PlayState 0 and every voice cleared; the position and rows are kept and the audio output stays open.
void StopPlay();

// What shapes the mix buffers or the output changes with the output closed: playback stops, the output
// closes, `change` runs, the output opens again (always, or only when it was open) and playback goes on in
// the state it had, when the output is open by then.
void WithOutputClosed(bool reopenAlways, const std::function<void()>& change);

} // namespace qv2
