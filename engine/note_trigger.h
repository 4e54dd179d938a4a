// Note starts from pattern cells, live notes and drum cells, and the new-note actions. Audio thread only
// (inside the render), on voice 0 of the track in RenderTrack.
//
// `cell` points at a pattern cell of the current mode (7 bytes native, 5 bytes XM) or at the five bytes of a
// live note after its track byte.
#pragma once

#include "core/song_types.h"
#include "qv2/extension.h"

namespace qv2 {

// Starts, stops or retriggers a note; note byte 255 starts the preview sample on voice 3 of the track.
void TriggerNote(TVoice& v0, const u8* cell);
// A cell under tone portamento: a new target pitch (and with an instrument, the note's volume and envelopes).
void TriggerPortaNote(TVoice& v0, const u8* cell);
// A drum hit on voice 0 of drum track RenderTrack (0..7), when its trigger tick is PlayTick.
void TriggerDrumStep(TVoice& v0, const TDrumCell& cell);

// New-note action on a background voice: 0 cut, 1 continue, 2 note off, anything else fade.
void ApplyNewNoteAction(TVoice& voice, u32 action);
// Copies voices 0..2 to 1..3 (0..1 to 1..2 while voice 3 is the preview voice); voice 0 keeps its contents.
void ShiftTrackVoices(int track);
// Copies drum voice 0 to voice 1.
void CopyDrumVoiceToBackground(int drumTrack);

// Shifts the track's voices and applies the playing note's duplicate check and new-note action to the
// background voices, for a new note of `instrument` (cellInstrument: the cell's own, 0 when none).
void ApplyNewNoteActions(int track, int note, int instrument, int cellInstrument);

// Shared by the triggers: the voice state a (re)started note begins with.
void StartVoice(TVoice& v);
// Volume envelope, panning envelope and fade-out from their starts, auto-vibrato reset.
void ResetVoiceEnvelopes(TVoice& v);
// Key off: a voice without a volume envelope is cut; XM mode also starts the fade-out.
void ReleaseKey(TVoice& v);

} // namespace qv2
