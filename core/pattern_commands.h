// The Pattern menu's commands on the current pattern, and the Edit menu's Delete items. UI thread.
#pragma once

#include "core/song_types.h"

namespace qv2 {

// Clears, in every row of the current pattern, the cells of the song tracks that are not audible.
void DeleteMutedTracks();

// The first pattern number without a block becomes a copy of the current pattern's audible tracks (no
// automation), the entry of the current order position and the current pattern. Nothing when all 256 exist.
void NewWithActiveTracks();

// Expand (tag 1) doubles the current pattern, Shrink (tag 0) halves it.
void ExpandShrink(int tag);

// Edit > Delete > Patterns (tag 0), Instruments (1), Samples (2): asks, clears on Yes; the drums window's
// sample list is refilled either way.
void ClearSongPart(int tag);

} // namespace qv2
