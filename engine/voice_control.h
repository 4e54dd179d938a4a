// Voice control for the editors, the mixer and play control (user-interface thread). Each routine holds the
// render gate while it changes voice records, so a render never sees a half-changed voice, and when it
// returns no render still reads the data it detached: the caller may free or replace that sample data.
#pragma once

#include "core/song_types.h"
#include "engine/render_state.h"

namespace qv2 {

// Sample 256: the preview voices. XM mode: the song-track voices playing sample slot `sample` of
// `instrument`. Otherwise the song-track voices (and with the drum section on, the drum voices) playing bank
// sample `sample`. Each loses its instrument, sample, data and position.
void StopVoices(u8 instrument, u16 sample, bool xmMode);
// The song-track voices playing a sample (XM mode: slot `sample` of `instrument`; otherwise bank sample
// `sample`) no longer play backwards: a loop type other than ping-pong has no way back.
void ClearVoicesBackwards(u8 instrument, u16 sample, bool xmMode);
// Every song-track voice playing `instrument` loses its instrument and its data.
void StopInstrumentVoices(u8 instrument);
// The voices of one track (0..31 song tracks, 32..39 drum tracks) lose data, instrument and sample.
void StopTrackVoices(int track);
// Every voice record cleared (playback stops).
void ClearVoices();

// Puts a note at the head of the live-note queue (the oldest entry is dropped); the player sounds it at its
// next tick, whether or not the song plays.
void PushLiveNote(const TLiveNote& note);
// A queue entry for the track still holds a note the player has not taken.
bool IsLiveNotePending(u8 track);

} // namespace qv2
