/*
 * Changes the song's order list, restart position, loop range and pattern lengths directly in the
 * shared song state. The insert, delete and song length edits end in one helper that pulls the
 * restart position and CurPosition back below SongLength, so it has to run after SongLength is
 * final. Only a newly allocated pattern block takes the render gate.
 */
#include "core/order_list.h"

#include <algorithm>
#include <cstring>

#include "core/play_state.h"
#include "core/render_gate.h"
#include "core/song_blocks.h"
#include "core/song_state.h"

namespace qv2 {

namespace {

constexpr int MaxPositions = 256;

// SongLength must be at least 1 here: with 0, the u16 cast of -1 gives 65535 and nothing is
// limited.
void keepInsideSong() {
    RestartPosition = std::min<u16>(RestartPosition, static_cast<u16>(SongLength - 1));
    CurPosition = std::min<u16>(CurPosition, static_cast<u16>(SongLength - 1));
}

} // namespace

void SetSongLength(int length) {
    SongLength = static_cast<u16>(std::clamp(length, 1, MaxPositions));
    keepInsideSong();
}

void SetRestartPosition(int position) {
    RestartPosition = static_cast<u16>(std::clamp(position, 0, SongLength - 1));
}

void InsertOrderPosition() {
    const int pos = CurPosition;
    const bool inserted = SongLength < MaxPositions;
    if (inserted) {
        // Moving 255 - pos bytes ends the copy exactly at entry 255, whose old value is lost.
        std::memmove(OrderList + pos + 1, OrderList + pos, static_cast<std::size_t>(MaxPositions - 1 - pos));
        std::memmove(DrumOrderList + pos + 1, DrumOrderList + pos,
                     static_cast<std::size_t>(MaxPositions - 1 - pos));
        ++SongLength;
    }
    // Also on a full list: the current entry then takes the current patterns.
    OrderList[pos] = static_cast<u8>(CurPattern);
    DrumOrderList[pos] = static_cast<u8>(CurDrumPattern);
    // A restart at CurPosition stays and so names the new entry; a later one follows its entry:
    // cursor 2, restart 5 gives 6.
    if (inserted && CurPosition < RestartPosition) ++RestartPosition;
    keepInsideSong();
}

void DeleteOrderPosition() {
    const int pos = CurPosition;
    if (SongLength > 1) {
        std::memmove(OrderList + pos, OrderList + pos + 1, static_cast<std::size_t>(MaxPositions - 1 - pos));
        std::memmove(DrumOrderList + pos, DrumOrderList + pos + 1,
                     static_cast<std::size_t>(MaxPositions - 1 - pos));
        --SongLength;
        CurPosition = std::min<u16>(CurPosition, static_cast<u16>(SongLength - 1));
    }
    if (CurPosition < RestartPosition) --RestartPosition;
    keepInsideSong();
}

void SetLoopStart(u16 position) {
    LoopStartPosition.store(position, std::memory_order_relaxed);
    if (LoopEndPosition.load(std::memory_order_relaxed) < position)
        LoopEndPosition.store(position, std::memory_order_relaxed);
}

void SetLoopEnd(u16 position) {
    LoopEndPosition.store(position, std::memory_order_relaxed);
    if (LoopStartPosition.load(std::memory_order_relaxed) > position)
        LoopStartPosition.store(position, std::memory_order_relaxed);
}

void SetPatternLength(u8 pattern, int rows) {
    PatternRows[pattern] = static_cast<u16>(std::clamp(rows, 1, MaxRows));
}

bool EnsurePatternBlock(u8 pattern) {
    if (PatternData[pattern] == nullptr) {
        u8* block = AllocPatternBlock();
        if (block == nullptr) return false;
        // Allocating before taking the gate keeps it held for two stores only, and the row count
        // becomes visible together with the block.
        GateGuard gate;
        PatternRows[pattern] = 64;
        PatternData[pattern] = block;
    }
    if (pattern >= NumPatterns) NumPatterns = static_cast<u16>(pattern + 1);
    return true;
}

} // namespace qv2
