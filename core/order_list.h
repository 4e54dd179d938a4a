// The song header's order-list and pattern edits, as the main window makes them: song length, restart,
// inserting and deleting positions, the loop range, the pattern length, and the block of a newly selected
// pattern. They run on the user-interface thread; the player sees each change before or after it.
#pragma once

#include "core/song_types.h"

namespace qv2 {

// SongLength := length clamped to 1..256; the restart position and CurPosition are kept below it.
void SetSongLength(int length);

// RestartPosition := position clamped to 0..SongLength - 1.
void SetRestartPosition(int position);

// Ins: a place opens at CurPosition (the last entry of both lists is lost; nothing moves when the list is
// full) and takes CurPattern and CurDrumPattern; the restart position follows the entries after it.
void InsertOrderPosition();

// Del: the entry at CurPosition goes (nothing when the song has one position); the later entries move
// down, entry 255 keeps its value; the restart position and CurPosition stay inside the song.
void DeleteOrderPosition();

// The loop range played in play state 3: the start raises the end to it, the end lowers the start.
void SetLoopStart(u16 position);
void SetLoopEnd(u16 position);

// PatternRows[pattern] := rows clamped to 1..256, stored once (a render never sees an out-of-range value).
void SetPatternLength(u8 pattern, int rows);

// A selected pattern without a block gets a zero-filled one with 64 rows, published under the render gate;
// NumPatterns grows to include the pattern. False when memory is short (the pattern stays without block).
bool EnsurePatternBlock(u8 pattern);

} // namespace qv2
