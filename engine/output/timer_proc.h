// The refill timer's render context: every half buffer it renders ahead of the play position into the
// looping wave ring, or ahead of the cursors into the DirectSound ring, through RenderAudio.
#pragma once

namespace qv2 {

// One period of the refill timer (the timer's thread). Does nothing while the output is closed or sound
// is not enabled. A device call that fails skips the period; the next one tries again.
void TimerProc();

// Places the wave ring's writer at the play position (rounded down to a multiple of 4); does nothing when
// the position cannot be read or the output is not the wave ring. User-interface thread: before the refill
// timer starts the writer is placed at once; while it runs, the timer places it at its next period, unless
// that period estimates the position (EstimateWavePosition), which goes on from where the writer is.
void SyncWavePosition();

} // namespace qv2
