/*
 * Supplies the editing commands with a clipped cell range and a writable pattern block, creating
 * the block on demand.
 */
#include "core/pattern_selection.h"

#include <algorithm>
#include <utility>

#include "core/engine_link.h"
#include "core/render_gate.h"
#include "core/services.h"
#include "core/song_blocks.h"
#include "core/user_texts.h"

namespace qv2 {

CellRange MarkedCells(const BlockSelection& selection, u8 pattern) {
    if (!selection.marked) return {};
    CellRange r;
    r.firstTrack = std::max(0, std::min(selection.track1, selection.track2));
    r.lastTrack = std::min<int>(std::max(selection.track1, selection.track2), NumTracks - 1);
    r.firstRow = std::max(0, std::min(selection.row1, selection.row2));
    // Clipping may leave the last row before the first, which empty() reports: rows 70 to 80
    // marked in a 64-row pattern become 70 to 63.
    r.lastRow = std::min(std::max(selection.row1, selection.row2), PatternRowCount(pattern) - 1);
    return r;
}

int PatternRowCount(u8 pattern) {
    return std::min<int>(PatternRows[pattern], MaxRows);
}

u8* PatternBlockForWrite(u8 pattern) {
    if (PatternData[pattern]) return PatternData[pattern];
    u8* block = AllocPatternBlock();
    if (!block) {
        ShowOutOfMemory();
        return nullptr;
    }
    {
        // Allocation happens before the gate is taken, so the gate is held just for the pointer
        // change.
        GateGuard gate;
        PatternData[pattern] = block;
    }
    engineLink().updateRowPointers(); // the renderer may be on this pattern
    return block;
}

void ShowOutOfMemory() {
    prompter().error(Msg[MsgOutOfMemory]);
}

} // namespace qv2
