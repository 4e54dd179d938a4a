#include "core/pattern_clipboards.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "core/cell_conversion.h"
#include "core/render_gate.h"
#include "core/services.h"
#include "core/song_blocks.h"
#include "core/user_texts.h"

namespace qv2 {

namespace {

constexpr int ClipRowBytes = NativeRowSize;

// The automation a track gets: mask, effect slot, and its block (replace false keeps the block it has).
struct AutomationSet {
    u32 mask = 0;
    u32 effect = 0;
    bool replace = true;
    TAutomationBlock* block = nullptr;
};
using PatternAutomation = std::array<AutomationSet, NumTrackEntries>;

// Installs tracks first..first + count - 1 of a pattern under one hold of the render gate, then frees the
// blocks they gave up.
void installAutomation(u8 pattern, int first, int count, const AutomationSet* sets) {
    std::array<TAutomationBlock*, NumTrackEntries> old{};
    {
        GateGuard gate;
        for (int i = 0; i < count; ++i) {
            const int t = first + i;
            AutomationMask[pattern][t] = sets[i].mask;
            AutomationEffect[pattern][t] = sets[i].effect;
            if (sets[i].replace) old[i] = std::exchange(AutomationData[pattern][t], sets[i].block);
        }
    }
    for (auto* block : old) FreeSongBlock(block);
}

// A new block holding a copy of source; nullptr when memory is short.
TAutomationBlock* copyOf(const TAutomationBlock& source) {
    TAutomationBlock* block = AllocAutomationBlock();
    if (block) std::memcpy(block, &source, sizeof source);
    return block;
}

// Copies tracks firstTrack.. (count of them) of each row of the range into a clipboard buffer (rowBytes
// apart), zeros for a pattern without a block; cut clears the copied cells.
void copyCells(u8* clip, int clipRowBytes, u8 pattern, const CellRange& range, bool cut) {
    u8* block = PatternData[pattern];
    const std::size_t bytes = static_cast<std::size_t>(range.tracks()) * PattCellSize;
    for (int r = 0; r < range.rows(); ++r) {
        u8* to = clip + r * clipRowBytes;
        if (!block) {
            std::memset(to, 0, bytes);
            continue;
        }
        u8* cells = BlockCellAt(block, range.firstRow + r, range.firstTrack);
        std::memcpy(to, cells, bytes);
        if (cut) std::memset(cells, 0, bytes);
    }
}

// Writes clipboard rows into the pattern at (row, track): rows × tracks cells, clipboard row k taken from
// rowOf(k), each cell converted when the clipboard was filled in the other mode.
template <class RowOf>
void pasteCells(u8* block, int row, int track, int rows, int tracks, const u8* clip, int clipRowBytes,
                u8 clipMode, RowOf rowOf) {
    const u32 clipCell = CellSizeOf(clipMode);
    for (int r = 0; r < rows; ++r) {
        const u8* from = clip + rowOf(r) * clipRowBytes;
        for (int t = 0; t < tracks; ++t)
            CopyCellBetweenModes(BlockCellAt(block, row + r, track + t), ModuleMode, from + t * clipCell,
                                 clipMode);
    }
}

int identity(int r) {
    return r;
}

// Paste and fill clip the block clipboard at the cursor.
struct BlockTarget {
    int rows;
    int tracks;
};
BlockTarget blockTarget() {
    const int rowsLeft = PatternRowCount(static_cast<u8>(CurPattern)) - CursorRow;
    return {std::min<int>(BlockClipRows, rowsLeft), std::min<int>(BlockClipTracks, NumTracks - CursorTrack)};
}

} // namespace

void CopyTrack(bool cut) {
    const u8 p = static_cast<u8>(CurPattern);
    const int t = CursorTrack;
    const int rows = PatternRowCount(p);
    TrackClipRows = static_cast<u16>(rows);
    TrackClipMode = ModuleMode;
    if (rows == 0 || t >= MaxSongTracks) return;

    TrackClipAutoMask = AutomationMask[p][t];
    TrackClipAutoEffect = AutomationEffect[p][t];
    TrackClipHasAuto = AutomationData[p][t] != nullptr;
    TrackClipAuto = TrackClipHasAuto ? *AutomationData[p][t] : TAutomationBlock{};
    copyCells(TrackClipBuf, NativeCellSize, p, CellRange{t, t, 0, rows - 1}, cut);
    if (!cut) return;
    const AutomationSet none;
    installAutomation(p, t, 1, &none);
    ui().patternReplaced();
}

void PasteTrack() {
    const u8 p = static_cast<u8>(CurPattern);
    const int t = CursorTrack;
    const int rows = std::min<int>(TrackClipRows, PatternRowCount(p));
    if (rows == 0 || t >= MaxSongTracks) return;
    u8* block = PatternBlockForWrite(p);
    if (!block) return;

    if (ModuleMode == 0) { // automation exists in native mode only
        AutomationSet set{TrackClipAutoMask, TrackClipAutoEffect, false, nullptr};
        if (TrackClipHasAuto != 0 && TrackClipMode == 0) {
            set.replace = true;
            set.block = copyOf(TrackClipAuto);
            if (!set.block) return ShowOutOfMemory();
        }
        installAutomation(p, t, 1, &set);
    }
    pasteCells(block, 0, t, rows, 1, TrackClipBuf, NativeCellSize, TrackClipMode, identity);
    ui().patternReplaced();
}

void CopyPattern(bool cut) {
    const u8 p = static_cast<u8>(CurPattern);
    const int rows = PatternRowCount(p);
    PattClipRows = static_cast<u16>(rows);
    PattClipTracks = NumTracks;
    PattClipMode = ModuleMode;
    if (rows == 0) return;

    for (int t = 0; t < NumTrackEntries; ++t) {
        PattClipAutoMask[t] = AutomationMask[p][t];
        PattClipAutoEffect[t] = AutomationEffect[p][t];
        PattClipHasAuto[t] = AutomationData[p][t] != nullptr;
        PattClipAuto[t] = PattClipHasAuto[t] != 0 ? *AutomationData[p][t] : TAutomationBlock{};
    }
    copyCells(PattClipBuf, ClipRowBytes, p, CellRange{0, NumTracks - 1, 0, rows - 1}, cut);
    if (!cut) return;
    const PatternAutomation none{};
    installAutomation(p, 0, NumTrackEntries, none.data());
    ui().patternReplaced();
}

void PastePattern() {
    if (PattClipRows == 0) return;
    const u8 p = static_cast<u8>(CurPattern);
    u16 length = PatternRows[p];
    if (PatternRowCount(p) != PattClipRows &&
        prompter().message(Msg[MsgAdjustPatternLength], ProductCaption, MsgIcon::Question, MsgButtons::YesNo,
                           MsgAnswer::Yes) == MsgAnswer::Yes)
        length = PattClipRows;
    const int rows = std::min<int>({PattClipRows, length, MaxRows});
    const int tracks = std::min<int>(PattClipTracks, NumTracks);
    u8* block = PatternBlockForWrite(p);
    if (!block) return;

    // Every new automation block is made before anything changes, so a short memory changes nothing.
    PatternAutomation sets{};
    const bool withAutomation = ModuleMode == 0 && PattClipMode == 0;
    for (int t = 0; withAutomation && t < NumTrackEntries; ++t) {
        sets[t] = {PattClipAutoMask[t], PattClipAutoEffect[t], true, nullptr};
        if (PattClipHasAuto[t] == 0) continue;
        sets[t].block = copyOf(PattClipAuto[t]);
        if (!sets[t].block) {
            for (auto& s : sets) FreeSongBlock(s.block);
            return ShowOutOfMemory();
        }
    }
    {
        GateGuard gate; // the renderer may be playing this pattern
        PatternRows[p] = length;
    }
    if (ModuleMode == 0) installAutomation(p, 0, NumTrackEntries, sets.data());
    if (rows > 0 && tracks > 0)
        pasteCells(block, 0, 0, rows, tracks, PattClipBuf, ClipRowBytes, PattClipMode, identity);
    ui().patternSelected();
}

void CopyBlock(const BlockSelection& selection, bool cut) {
    const u8 p = static_cast<u8>(CurPattern);
    const CellRange range = MarkedCells(selection, p);
    if (range.empty()) return;
    BlockClipRows = static_cast<u16>(range.rows());
    BlockClipTracks = static_cast<u16>(range.tracks());
    BlockClipMode = ModuleMode;
    copyCells(BlockClipBuf, ClipRowBytes, p, range, cut);
    if (cut) ui().patternReplaced();
}

void PasteBlock() {
    const BlockTarget target = blockTarget();
    if (target.rows <= 0 || target.tracks <= 0) return;
    u8* block = PatternBlockForWrite(static_cast<u8>(CurPattern));
    if (!block) return;
    pasteCells(block, CursorRow, CursorTrack, target.rows, target.tracks, BlockClipBuf, ClipRowBytes,
               BlockClipMode, identity);
    ui().patternReplaced();
}

void FillBlock() {
    const BlockTarget target = blockTarget();
    if (target.rows <= 0 || target.tracks <= 0) return;
    u8* block = PatternBlockForWrite(static_cast<u8>(CurPattern));
    if (!block) return;
    const int rowsToEnd = PatternRowCount(static_cast<u8>(CurPattern)) - CursorRow;
    pasteCells(block, CursorRow, CursorTrack, rowsToEnd, target.tracks, BlockClipBuf, ClipRowBytes,
               BlockClipMode, [&](int r) { return r % target.rows; });
    ui().patternReplaced();
}

} // namespace qv2
