// Commands that move the song: pattern break, position jump, the song-wide pattern loop, pattern delay, the
// extra ticks of a row, and the tempo and speed commands with what follows them (beat-synced voices
// re-pitched, the main window told). Audio thread only.
#pragma once

#include "core/flow_decode.h"
#include "core/song_types.h"

namespace qv2 {

// A decoded flow command at `tick` of its row: each acts at the tick its routine below names.
void RunFlowCommand(FlowCommand command, u32 tick);

// The row being played ends with `tick` (its commands act there: loop and delay).
bool IsLastTickOfRow(u32 tick);

// Tick 0: the row advance lands on row `row` of the next order position (breaks coded h x 10 + l). Row 0
// from a break without parameter stays on the next position's row 0.
void PatternBreak(int row);
// Tick 0: the row advance lands on order position `position`. While exporting, a jump to the current
// position or an earlier one is ignored, so an export always ends.
void PositionJump(int position);
// Last tick of the row: count 0 marks the loop start at this row; otherwise the loop jumps back until it has
// played `count` more times.
void PatternLoop(u32 tick, u8 count);
// Last tick of the row, unless a delay runs: the row repeats `repeats` times more.
void PatternDelay(u32 tick, u8 repeats);
// Tick 0 of a row's first pass: the row lasts `ticks` ticks longer.
void ExtendRow(u32 tick, u8 ticks);

// The tempo from the unrounded quotient q (frames per tick at 44100 Hz), then TempoChanged().
void SetTempoQuotient(long double q);
// Speed := speed when it is not 0, then TempoChanged().
void SetSpeed(u8 speed);
// Native "Set tempo, LPB and ticks": low nibble of `timing` ticks per row, high nibble rows per beat (0:
// unchanged, each), bpm from 16 up (lower: unchanged); then the tempo from the quotient.
void SetNativeTempo(u8 timing, u8 bpm);
// After any tempo or speed command: beat-synced voices follow, the main window shows the new values.
void TempoChanged();

// Native mode: every voice with data on a beat-synced sample gets the step that plays its BeatLength frames
// in one beat at the current tempo.
void UpdateSyncedVoices();

} // namespace qv2
