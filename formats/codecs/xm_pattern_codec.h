// The XM packed pattern: row by row (every track of row 0, then row 1, ...), one entry per cell: a mask
// byte with bit 7 set, then the cell's bytes for its bits 0..4 (note, instrument, volume, effect,
// parameter), or the 5 cell bytes raw, told by a first byte (the note) below $80. An empty pattern is no
// data at all.
#pragma once

#include <span>
#include <vector>

#include "formats/io/block_ptr.h"

namespace qv2 {

// Packs rows x tracks cells of an XM-mode block (rows 0..256, tracks 0..32 are clamped). Empty when every
// cell is 0. A note byte of 98 or more is no note and is stored as 0.
std::vector<u8> PackXMBlock(const u8* block, int rows, int tracks);

// Packs song pattern `pattern` over PatternRows rows and `tracks` tracks per row (the caller passes
// NumTracks); empty when it has no block or only empty cells.
std::vector<u8> PackXMPattern(u8 pattern, u16 tracks);

// What the unpacker does with cells past row 256: refuse the data, or stop there (the XM reader).
enum class PastLastRow { Refuse, Ignore };

// A new zero-filled block holding the unpacked XM-mode cells, `tracks` per row; the row count follows from
// the data. nullptr for tracks 0 or above 32, data over MaxPackedPatternBytes, more than 256 rows of
// cells (unless they are ignored) or an entry cut short, or when memory is short.
PatternBlock UnpackXMPattern(std::span<const u8> data, u16 tracks, PastLastRow past = PastLastRow::Refuse);

} // namespace qv2
