// The start of a tick in the render loop: live notes, the row's triggers and effects, automation, the
// per-tick calls of the track effects and the instrument filter, and the tick advance.
#pragma once

#include "core/song_types.h"

namespace qv2 {

// False when an export has passed the last position of its range: the render then stays silent.
bool StartTick();

// Parts of the tick start, in their order.
void TakeLiveNotes();
void PrepareTrackVoices(int songTracks); // voice 0 ramps stopped, row countdowns stepped
void TriggerDrumRow();
void PlayRowTriggers(int songTracks);
void RunRowEffects(int songTracks);       // row_effects.cpp
void RunVolumeAutomation(int songTracks); // row_effects.cpp
void ApplyAntiClickLookAhead(u8 state, int songTracks);

// The song tracks the sequencer plays: NumTracks, at most 32.
int SequencedTracks();

} // namespace qv2
