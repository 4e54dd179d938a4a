// Commands that act on the note itself: retrigger and multi-retrigger, note cut and delay, sample offsets,
// key off and envelope positions. Audio thread only, on voice 0 of the track in RenderTrack.
#pragma once

#include "engine/effects/effect_call.h"

namespace qv2 {

// The note starts again from the sample's start, playing forwards; a full restart (every retrigger but the
// interval-0 one) also resets the fade-out, the envelopes and the auto-vibrato. With
// QuirkRetrigFadesOldNote the old sound first moves into the background and fades out over 64 samples.
void RestartNote(TVoice& v, int track, bool full, u32 quirks);

// Retrigger with interval x: x != 0 at ticks x, 2x, ... of the row; x = 0 at tick 0 only.
void Retrigger(const EffectCall& c, u8 interval);
// FastTracker R: interval l, volume change h (0: the memories, each).
void MultiRetrigger(const EffectCall& c);

// At tick `at` the note is cut (ramps to silence over 64 samples).
void NoteCut(const EffectCall& c, u8 at);
// At tick `at` >= 1 the cell's note starts; then a set-volume value of its volume column (and with
// QuirkDelayTakesPanning a panning column) applies to it.
void NoteDelay(const EffectCall& c, u8 at);

// Tick 0, on a row with a note: the note starts `units` x 256 frames in (0: the EffectMemory; both 0:
// nothing).
void TrackerSampleOffset(const EffectCall& c);

// FastTracker K: the key is released (a voice without volume envelope is silenced).
void ReleaseNoteKey(TVoice& v);
// FastTracker L: the four envelope positions.
void SetEnvelopePositions(TVoice& v, u16 position);

} // namespace qv2
