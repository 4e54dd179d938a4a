// The native packed pattern: column by column (every row of track 0, then track 1, ...), one entry per row:
//   $FF n, then one entry of the kinds below: that cell for n + 1 rows of the column;
//   a mask byte with bit 7 set, then the cell's bytes for its bits 0..6 (note, instrument, volume, panning,
//   effect, parameter low, parameter high), the other bytes 0 ($80 alone is an empty cell);
//   the 7 cell bytes raw, told by a first byte (the note) below $80.
// An empty pattern is no data at all.
#pragma once

#include <span>
#include <vector>

#include "formats/io/block_ptr.h"

namespace qv2 {

// Packs rows x tracks cells of a native block (rows 0..256, tracks 0..32 are clamped). Empty when every
// cell is 0. A note byte of 98 or more is no note and is stored as 0.
std::vector<u8> PackNativeBlock(const u8* block, int rows, int tracks);

// Packs song pattern `pattern` over PatternRows rows and NumTracks tracks; empty when it has no block or
// only empty cells.
std::vector<u8> PackNativePattern(u8 pattern);

// A new zero-filled native block holding the unpacked data, whose columns are `rows` long. nullptr for data
// that does not fit a block (over MaxPackedPatternBytes, rows 0 or above 256, a run crossing the end of its
// column, more than 32 columns, an entry cut short) or when memory is short.
PatternBlock UnpackNativePattern(std::span<const u8> data, u16 rows);

} // namespace qv2
