/*
 * Packs and unpacks XM-mode cells row by row, one entry per cell and no repeat codes. Nothing in
 * the data marks the end of a row, so the unpacker must be given the track count used for packing.
 */
#include "formats/codecs/xm_pattern_codec.h"

#include <cstring>

#include "core/song_state.h"
#include "formats/codecs/pattern_cells.h"

namespace qv2 {

std::vector<u8> PackXMBlock(const u8* block, int rows, int tracks) {
    const PatternCells cells(block, rows, tracks, XMCellSize, XMRowSize);
    std::vector<u8> out;
    if (cells.empty()) return out;
    out.reserve(cells.bytes.size());
    for (int r = 0; r < cells.rows; ++r) {
        for (int t = 0; t < cells.tracks; ++t) WritePackedCell(out, cells.cell(r, t), XMCellSize);
    }
    return out;
}

std::vector<u8> PackXMPattern(u8 pattern, u16 tracks) {
    return PackXMBlock(PatternData[pattern], PatternRows[pattern], tracks);
}

PatternBlock UnpackXMPattern(std::span<const u8> data, u16 tracks, PastLastRow past) {
    if (tracks == 0 || tracks > MaxSongTracks || data.size() > MaxPackedPatternBytes) return nullptr;
    PatternBlock block = NewPatternBlock();
    if (!block) return nullptr;
    std::size_t pos = 0;
    int row = 0;
    int track = 0;
    while (pos < data.size()) {
        // Tested only while data remains, so exactly MaxRows full rows are accepted under either
        // setting.
        if (row >= MaxRows) {
            if (past == PastLastRow::Ignore) break;
            return nullptr;
        }
        u8 cell[XMCellSize];
        if (!ReadPackedCell(data, pos, cell, XMCellSize)) return nullptr;
        std::memcpy(XMCell(block.get(), row, track), cell, XMCellSize);
        // With 4 tracks the fifth entry lands in row 1, track 0. Data may stop in mid-row; the
        // remaining cells stay zero.
        if (++track == tracks) {
            track = 0;
            ++row;
        }
    }
    return block;
}

} // namespace qv2
