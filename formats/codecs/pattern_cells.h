// What the pattern packers share: a private copy of the cells they pack, taken at once so that the song may
// be edited and played meanwhile.
#pragma once

#include <span>
#include <vector>

#include "core/song_types.h"

namespace qv2 {

// The first `rows` x `tracks` cells of a block whose rows are rowSize bytes apart, as consecutive cells of
// cellSize bytes (row 0 track 0, row 0 track 1, ...). rows and tracks are clamped to 0..256 and 0..32.
// A note (first cell byte) of 98 or more is no note and becomes 0: the readers take it as none, and a
// note of $80 or more would read back as a mask or a repeat code.
struct PatternCells {
    PatternCells(const u8* block, int rows, int tracks, int cellSize, int rowSize);

    const u8* cell(int row, int track) const { return bytes.data() + (row * tracks + track) * cellSize; }
    bool empty() const;

    int rows;
    int tracks;
    int cellSize;
    std::vector<u8> bytes;
};

// One cell entry of the native and XM packings: a mask byte ($80 plus bit i for each non-zero byte i)
// and the non-zero bytes, or the raw cell when every byte is set (its note is then below $80).
void WritePackedCell(std::vector<u8>& out, const u8* cell, int cellSize);
// Reads one such entry at data[pos] into cell (cellSize bytes, zeroed first) and advances pos; false when
// the data ends inside the entry.
bool ReadPackedCell(std::span<const u8> data, std::size_t& pos, u8* cell, int cellSize);

} // namespace qv2
