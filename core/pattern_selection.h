// What the pattern clipboard and transpose commands share: the block selection they are handed by the pattern
// view, the current mode's cells of a pattern block, and a pattern's block for writing.
#pragma once

#include "core/song_state.h"

namespace qv2 {

// The pattern view's block selection: whether a block is marked and its two corners, in either order.
struct BlockSelection {
    bool marked = false;
    int track1 = 0;
    int row1 = 0;
    int track2 = 0;
    int row2 = 0;
};

// A rectangle of cells, first and last inclusive.
struct CellRange {
    int firstTrack = 0;
    int lastTrack = -1;
    int firstRow = 0;
    int lastRow = -1;

    bool empty() const { return lastTrack < firstTrack || lastRow < firstRow; }
    int tracks() const { return lastTrack - firstTrack + 1; }
    int rows() const { return lastRow - firstRow + 1; }
};

// The corners ordered and cut to the pattern's rows and the song's tracks; empty when nothing is marked or
// nothing of it lies inside.
CellRange MarkedCells(const BlockSelection& selection, u8 pattern);

// Rows of a pattern as the commands walk them (at most 256).
int PatternRowCount(u8 pattern);

// The current mode's cell of a pattern block.
inline u8* BlockCellAt(u8* block, int row, int track) {
    return block + row * PattRowSize + track * PattCellSize;
}

// The pattern's block; a pattern without one gets a zero-filled block first (installed under the render
// gate). nullptr, after the out-of-memory box, when memory is short.
u8* PatternBlockForWrite(u8 pattern);

// The out-of-memory box of the editing commands.
void ShowOutOfMemory();

} // namespace qv2
