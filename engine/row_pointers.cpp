/*
 * Holds the numbers of the melodic and drum rows being played and turns them into cell addresses.
 * NoteCurrentRow copies them from the play position; UpdateRowPointers then looks the blocks up
 * afresh from those copies, so it has to run after the noting. NotedRow hands out the same copies.
 */
#include "engine/row_pointers.h"

#include "core/play_state.h"
#include "core/song_state.h"
#include "engine/render_state.h"

namespace qv2 {

namespace {

// The row being played (audio context).
int RowPattern = 0;
int RowIndex = 0;
int DrumRowPattern = 0;
int DrumRowIndex = 0;

} // namespace

u8* PatternRowPtr(int pattern, int row) {
    if (pattern < 0 || pattern >= MaxPatterns || row < 0 || row >= MaxRows) return nullptr;
    u8* block = PatternData[pattern];
    if (block == nullptr) return nullptr;
    return block + row * (ModuleMode == 1 ? XMRowSize : NativeRowSize);
}

TDrumCell* DrumRowPtr(int pattern, int row) {
    if (ModuleMode == 1 || pattern < 0 || pattern >= MaxPatterns || row < 0 || row >= MaxRows) return nullptr;
    TDrumCell* block = DrumPatternData[pattern];
    // The pointer is typed, so the offset counts cells, not bytes as in PatternRowPtr.
    return block == nullptr ? nullptr : block + row * NumDrumTracks;
}

void NoteCurrentRow() {
    RowPattern = PlayPattern.load(std::memory_order_relaxed);
    RowIndex = PlayRow.load(std::memory_order_relaxed);
    DrumRowPattern = PlayDrumPattern.load(std::memory_order_relaxed);
    DrumRowIndex = PlayDrumRow.load(std::memory_order_relaxed);
}

PlayedRow NotedRow() {
    return {static_cast<u16>(RowPattern), static_cast<u16>(RowIndex)};
}

void UpdateRowPointers() {
    CurrentRowPtr = PatternRowPtr(RowPattern, RowIndex);
    CurrentDrumRowPtr = DrumRowPtr(DrumRowPattern, DrumRowIndex);
}

} // namespace qv2
