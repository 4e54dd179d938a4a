// The row the render loop reads during a row's ticks. The pattern and row are noted at the row's first tick
// and the cell pointers derived from them at every tick start, so a break that moves PlayPattern at tick 0
// does not change the row being played, and a pattern block freed meanwhile (under the render gate) is never
// read.
#pragma once

#include "core/song_types.h"

namespace qv2 {

// Tick 0: the row being played becomes PlayRow of PlayPattern (and PlayDrumRow of PlayDrumPattern).
void NoteCurrentRow();
// CurrentRowPtr and CurrentDrumRowPtr from the noted row: nil when the pattern has no block.
void UpdateRowPointers();

// The pattern and row being played, as noted at the row's first tick: what the automation reads at every tick
// of the row, also after a break or jump has moved PlayPattern and PlayRow to where the advance will land.
struct PlayedRow {
    u16 pattern;
    u16 row;
};
PlayedRow NotedRow();

// The first cell of row `row` of pattern `pattern` in the current mode, or nil.
u8* PatternRowPtr(int pattern, int row);
// Row `row` of drum pattern `pattern` (native mode only), or nil.
TDrumCell* DrumRowPtr(int pattern, int row);

} // namespace qv2
