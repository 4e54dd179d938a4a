// Edits of the current pattern's cells from the keyboard: value entry by column, clearing, repeating the
// value above, inserting and deleting rows. Each works in the current mode's cell layout; a pattern without
// a block changes nothing. User-interface thread; each edit is one cell or row at a time, as the renderer
// expects.
#pragma once

#include "core/song_types.h"

namespace qv2 {

// The cell of row `row`, track `track` of `pattern` in the current mode, or nil (no block, row outside).
u8* PatternCellAt(int pattern, int row, int track);

// A typed key in a value column (1..12 native, 1..7 XM) of `cell`: true when the key was taken.
bool EnterCellValue(u8* cell, int column, u8 scan, int language);

// Delete key: the field of the cursor column (column 0: note and instrument).
void ClearField(u8* cell, int column);
void ClearCell(u8* cell);
void ClearCellVolumeAndEffect(u8* cell);
void ClearCellEffect(u8* cell);
// The byte of the cursor column (the note column: only the note) takes the nearest non-zero value above
// the row; false when there is none.
bool RepeatValueAbove(int pattern, int row, int track, int column);

// Rows from `row` on move down one (the last is lost) and `row` is cleared; nothing on the last row.
void InsertRowInTrack(int pattern, int row, int track);
void InsertRowInPattern(int pattern, int row);
// The row above `row` is removed, the rows below move up, the last row is cleared; nothing on row 0.
void DeleteRowInTrack(int pattern, int row, int track);
void DeleteRowInPattern(int pattern, int row);

} // namespace qv2
