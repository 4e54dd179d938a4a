/*
 * Packs a pattern column by column, folding runs of equal cells behind a repeat prefix, and
 * unpacks the same form. Packing reads from a PatternCells copy, so counts are clamped and bad
 * notes cleared before any entry is written. Unpacking fills a new block and gives it up at the
 * first entry that does not fit.
 */
#include "formats/codecs/native_pattern_codec.h"

#include <cstring>

#include "core/song_state.h"
#include "formats/codecs/pattern_cells.h"

namespace qv2 {

namespace {
// Free as a marker: a mask with all seven bits set would also be $FF, but WritePackedCell stores
// such a full cell raw, starting with its note.
constexpr u8 RepeatCode = 0xFF;
} // namespace

std::vector<u8> PackNativeBlock(const u8* block, int rows, int tracks) {
    const PatternCells cells(block, rows, tracks, NativeCellSize, NativeRowSize);
    std::vector<u8> out;
    if (cells.empty()) return out;
    out.reserve(cells.bytes.size());
    for (int t = 0; t < cells.tracks; ++t) {
        for (int r = 0; r < cells.rows;) {
            const u8* cell = cells.cell(r, t);
            int repeat = 0;
            // The count goes into one byte, hence the limit of 255. Five equal rows give repeat 4:
            // $FF, 4, the cell, and r moves on by 5.
            while (repeat < 255 && r + repeat + 1 < cells.rows &&
                   std::memcmp(cells.cell(r + repeat + 1, t), cell, NativeCellSize) == 0) {
                ++repeat;
            }
            if (repeat > 0) {
                out.push_back(RepeatCode);
                out.push_back(static_cast<u8>(repeat));
            }
            WritePackedCell(out, cell, NativeCellSize);
            r += repeat + 1;
        }
    }
    return out;
}

std::vector<u8> PackNativePattern(u8 pattern) {
    return PackNativeBlock(PatternData[pattern], PatternRows[pattern], NumTracks);
}

PatternBlock UnpackNativePattern(std::span<const u8> data, u16 rows) {
    if (data.size() > MaxPackedPatternBytes || rows > MaxRows || (rows == 0 && !data.empty())) return nullptr;
    PatternBlock block = NewPatternBlock();
    if (!block) return nullptr;
    std::size_t pos = 0;
    int track = 0;
    int row = 0;
    while (pos < data.size()) {
        // After the last full column track equals MaxSongTracks, which is fine only if the data
        // ends there.
        if (track >= MaxSongTracks) return nullptr;
        int repeat = 0;
        if (data[pos] == RepeatCode) {
            if (data.size() - pos < 2) return nullptr;
            repeat = data[pos + 1];
            pos += 2;
        }
        u8 cell[NativeCellSize];
        if (!ReadPackedCell(data, pos, cell, NativeCellSize)) return nullptr;
        // A run must end within its column.
        if (row + repeat + 1 > rows) return nullptr;
        for (int k = 0; k <= repeat; ++k) {
            std::memcpy(NativeCell(block.get(), row + k, track), cell, NativeCellSize);
        }
        row += repeat + 1;
        if (row == rows) {
            row = 0;
            ++track;
        }
    }
    return block;
}

} // namespace qv2
