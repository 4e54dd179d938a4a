// Random pattern blocks for the packing tests: mostly empty cells, runs of equal cells, cells with every
// byte set, and notes of every kind (none, 1..96, key off), as real patterns have them.
#pragma once

#include <cstring>
#include <random>
#include <span>
#include <vector>

#include "core/song_state.h"
#include "formats/io/block_ptr.h"

namespace qv2::test {

inline void randomCell(std::mt19937& rng, u8* cell, int cellSize) {
    std::memset(cell, 0, static_cast<std::size_t>(cellSize));
    switch (rng() % 4) {
    case 0: break; // empty
    case 1:        // every byte set
        for (int i = 0; i < cellSize; ++i) cell[i] = static_cast<u8>(1 + rng() % 255);
        cell[0] = static_cast<u8>(1 + rng() % NoteKeyOff);
        break;
    default: // some bytes set
        for (int i = 0; i < cellSize; ++i) {
            if (rng() % 2) cell[i] = static_cast<u8>(rng());
        }
        if (cell[0] > NoteKeyOff) cell[0] = NoteKeyOff;
        break;
    }
}

// A block of rows x tracks random cells whose rows are rowSize bytes apart; a cell repeats the one above
// it now and then, so that runs occur.
inline PatternBlock randomPattern(std::mt19937& rng, int rows, int tracks, int cellSize, int rowSize) {
    PatternBlock block = NewPatternBlock();
    for (int t = 0; t < tracks; ++t) {
        for (int r = 0; r < rows; ++r) {
            u8* cell = block.get() + r * rowSize + t * cellSize;
            if (r > 0 && rng() % 3 == 0) {
                std::memcpy(cell, cell - rowSize, static_cast<std::size_t>(cellSize));
            } else {
                randomCell(rng, cell, cellSize);
            }
        }
    }
    return block;
}

inline bool sameBlocks(const u8* a, const u8* b) {
    return std::memcmp(a, b, PatternBlockBytes) == 0;
}

inline std::vector<u8> bytes(std::initializer_list<int> values) {
    std::vector<u8> out;
    for (int v : values) out.push_back(static_cast<u8>(v));
    return out;
}

} // namespace qv2::test
