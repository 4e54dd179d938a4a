// Drum patterns as the drums window edits them: a pattern's block for writing, its length, and the cell
// writes ordered so that a render running meanwhile never pairs a new trigger with an old volume.
#pragma once

#include "core/song_state.h"

namespace qv2 {

inline constexpr u8 DrumNoteBit = 0x80;
inline constexpr u8 DrumTickMask = 0x1F;
inline constexpr int DrumCellsPerPattern = MaxRows * NumDrumTracks;

inline bool DrumNoteOn(const TDrumCell& cell) {
    return (cell.Trigger & DrumNoteBit) != 0;
}

// The drum pattern's block; a pattern without one first gets a zero-filled block as long as the song pattern
// of the same number, published under the render gate with the renderer's row pointers brought up to date.
// nullptr, after the out-of-memory box, when memory is short (the pattern stays without a block).
TDrumCell* DrumPatternBlockForWrite(u8 pattern);

// The drums window selects a drum pattern: it becomes CurDrumPattern (with a block, allocated as above),
// NumDrumPatterns grows to hold it, and with FollowPosition on the player goes there too, unless the main
// window is itself following the player. Returns the block, or nullptr when memory is short.
TDrumCell* SelectDrumPattern(u8 pattern, bool followingPlayer);

// The pattern's length, 1..256 (values outside are clamped).
void SetDrumPatternLength(u8 pattern, int rows);

// Writes every byte of a cell, the trigger last.
void StoreDrumCell(TDrumCell& dst, const TDrumCell& src);
// Empties every byte of a cell, the trigger first.
void ClearDrumCell(TDrumCell& cell);
// Writes trigger and volume only (fine pitch and the fourth byte stay): a note's volume before its trigger,
// an erased note's trigger before its volume.
void WriteDrumNote(TDrumCell& cell, u8 trigger, u8 volume);

} // namespace qv2
