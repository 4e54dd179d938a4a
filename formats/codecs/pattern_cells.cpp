/*
 * Copies a rectangle of pattern cells and codes single cells as a mask and their non-zero bytes.
 * The pattern packers build the copy first and pass its cells to WritePackedCell, which relies on
 * the constructor having cleared every note above NoteKeyOff: a raw cell is recognised by a first
 * byte below $80.
 */
#include "formats/codecs/pattern_cells.h"

#include <algorithm>
#include <cstring>

#include "core/song_state.h"

namespace qv2 {

PatternCells::PatternCells(const u8* block, int r, int t, int cs, int rowSize)
    : rows(std::clamp(r, 0, MaxRows)), tracks(std::clamp(t, 0, MaxSongTracks)), cellSize(cs) {
    // Without a block both counts become 0, so nothing is copied and empty() holds.
    if (!block) rows = tracks = 0;
    bytes.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(tracks) *
                 static_cast<std::size_t>(cellSize));
    const int rowBytes = tracks * cellSize;
    for (int row = 0; row < rows; ++row) {
        std::memcpy(bytes.data() + row * rowBytes, block + row * rowSize, static_cast<std::size_t>(rowBytes));
    }
    for (std::size_t i = 0; i < bytes.size(); i += static_cast<std::size_t>(cellSize)) {
        if (bytes[i] > NoteKeyOff) bytes[i] = 0;
    }
}

bool PatternCells::empty() const {
    return std::all_of(bytes.begin(), bytes.end(), [](u8 b) { return b == 0; });
}

void WritePackedCell(std::vector<u8>& out, const u8* cell, int cellSize) {
    u8 mask = 0x80;
    for (int i = 0; i < cellSize; ++i) {
        if (cell[i]) mask |= static_cast<u8>(1 << i);
    }
    // A full mask is $9F for 5-byte cells and $FF for 7-byte ones; the raw form then saves the
    // mask byte.
    if (mask == static_cast<u8>(0x80 | ((1 << cellSize) - 1))) {
        out.insert(out.end(), cell, cell + cellSize);
        return;
    }
    out.push_back(mask);
    for (int i = 0; i < cellSize; ++i) {
        if (cell[i]) out.push_back(cell[i]);
    }
}

bool ReadPackedCell(std::span<const u8> data, std::size_t& pos, u8* cell, int cellSize) {
    std::memset(cell, 0, static_cast<std::size_t>(cellSize));
    if (pos >= data.size()) return false;
    const u8 first = data[pos];
    if (!(first & 0x80)) {
        if (data.size() - pos < static_cast<std::size_t>(cellSize)) return false;
        std::memcpy(cell, &data[pos], static_cast<std::size_t>(cellSize));
        pos += static_cast<std::size_t>(cellSize);
        return true;
    }
    // Mask $83 takes two more bytes, for cell[0] and cell[1]. On failure pos has moved and the
    // cell may be half filled, so the unpackers drop their block.
    ++pos;
    for (int bit = 0; bit < cellSize; ++bit) {
        if (!(first & (1 << bit))) continue;
        if (pos >= data.size()) return false;
        cell[bit] = data[pos++];
    }
    return true;
}

} // namespace qv2
