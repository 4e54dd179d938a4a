/*
 * Gives the drums window its pattern blocks and writes cells that a render may be reading at the
 * same moment. SelectDrumPattern gets its block through DrumPatternBlockForWrite, which allocates
 * on first use. Cell writes take no gate and rely on the order of their stores instead.
 */
#include "core/drum_patterns.h"

#include <algorithm>
#include <atomic>

#include "core/engine_link.h"
#include "core/play_state.h"
#include "core/render_gate.h"
#include "core/services.h"
#include "core/song_blocks.h"
#include "core/user_texts.h"

namespace qv2 {

TDrumCell* DrumPatternBlockForWrite(u8 pattern) {
    if (TDrumCell* block = DrumPatternData[pattern]) return block;
    TDrumCell* block = AllocDrumPatternBlock();
    if (block == nullptr) {
        prompter().error(Msg[MsgOutOfMemory]);
        return nullptr;
    }
    {
        // Block and row count change under one gate, so a render cannot see the new block with the
        // old length. Allocation and the error box come before it, keeping the gated part short.
        GateGuard gate;
        DrumPatternData[pattern] = block;
        DrumPatternRows[pattern] = static_cast<u16>(std::clamp<int>(PatternRows[pattern], 1, MaxRows));
    }
    engineLink().updateRowPointers(); // the renderer may be on this drum pattern
    return block;
}

TDrumCell* SelectDrumPattern(u8 pattern, bool followingPlayer) {
    CurDrumPattern = pattern;
    TDrumCell* block = DrumPatternBlockForWrite(pattern);
    // Widened to u16 because pattern 255 makes the count 256. The selection and the count change
    // even if the allocation failed.
    NumDrumPatterns = std::max<u16>(NumDrumPatterns, static_cast<u16>(pattern + 1));
    if (FollowPosition != 0 && !followingPlayer) PlayDrumPattern.store(pattern, std::memory_order_relaxed);
    return block;
}

void SetDrumPatternLength(u8 pattern, int rows) {
    // The cells are left alone, so rows cut off by a shorter length come back when it grows again.
    DrumPatternRows[pattern] = static_cast<u16>(std::clamp(rows, 1, MaxRows));
}

// The renderer reads the cells while the window writes them; the compiler keeps the order of the stores
// (the processors this runs on keep the order of plain stores).
void StoreDrumCell(TDrumCell& dst, const TDrumCell& src) {
    dst.Volume = src.Volume;
    dst.FinePitch = src.FinePitch;
    dst.Unused = src.Unused;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    dst.Trigger = src.Trigger;
}

void ClearDrumCell(TDrumCell& cell) {
    // With the trigger gone first, a render in between finds no note instead of a note whose
    // volume was already zeroed.
    cell.Trigger = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    cell.Volume = 0;
    cell.FinePitch = 0;
    cell.Unused = 0;
}

void WriteDrumNote(TDrumCell& cell, u8 trigger, u8 volume) {
    // The order depends on the new trigger: 0x85 has the note bit, so its volume must be in place
    // first; 0x05 has not, so the old note is switched off before its volume changes.
    if ((trigger & DrumNoteBit) != 0) {
        cell.Volume = volume;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        cell.Trigger = trigger;
    } else {
        cell.Trigger = trigger;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        cell.Volume = volume;
    }
}

} // namespace qv2
