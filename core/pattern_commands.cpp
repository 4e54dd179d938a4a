/*
 * Carries out commands that work on a whole pattern or a part of the module: clearing inaudible
 * tracks, copying the audible ones to a free pattern, changing the length, erasing after a
 * question. Each changes the song data first and then tells the user interface. Where a block is
 * installed or a length changes, a GateGuard is held, and its scope ends before the interface
 * calls.
 */
#include "core/pattern_commands.h"

#include <cstring>
#include <string>

#include "core/config_state.h"
#include "core/engine_link.h"
#include "core/pattern_selection.h"
#include "core/render_gate.h"
#include "core/services.h"
#include "core/song_blocks.h"
#include "core/song_ops.h"
#include "core/user_texts.h"

namespace qv2 {

namespace {

// What Edit > Delete erases, by tag, in French and English.
constexpr const char* ClearPartTexts[2][3] = {
    {"les patterns", "les instruments", "les sons"},
    {"the patterns", "the instruments", "the samples"},
};

constexpr std::size_t MaxMessageChars = 256;

} // namespace

void DeleteMutedTracks() {
    const u8 p = static_cast<u8>(CurPattern);
    u8* block = PatternData[p];
    if (!block) return;
    const int rows = PatternRowCount(p);
    for (int t = 0; t < NumTracks && t < MaxSongTracks; ++t) {
        if (TrackAudible[t] != 0) continue;
        for (int r = 0; r < rows; ++r) std::memset(BlockCellAt(block, r, t), 0, PattCellSize);
    }
    ui().patternReplaced();
}

void NewWithActiveTracks() {
    int n = 0;
    while (n < MaxPatterns && PatternData[n]) ++n;
    if (n == MaxPatterns) return;
    const u8 p = static_cast<u8>(CurPattern);
    u8* fresh = AllocPatternBlock();
    if (!fresh) return ShowOutOfMemory();

    const u8* from = PatternData[p];
    const int rows = PatternRowCount(p);
    // A current pattern without a block skips the copy, so the new pattern is empty but still
    // takes over the row count.
    for (int t = 0; from && t < NumTracks && t < MaxSongTracks; ++t) {
        if (TrackAudible[t] == 0) continue;
        for (int r = 0; r < rows; ++r)
            std::memcpy(BlockCellAt(fresh, r, t), BlockCellAt(const_cast<u8*>(from), r, t), PattCellSize);
    }
    {
        // The block is already filled here, so the gate covers just the switch of row count, block
        // and order entry.
        GateGuard gate;
        PatternRows[n] = PatternRows[p];
        PatternData[n] = fresh;
        OrderList[CurPosition & 0xFF] = static_cast<u8>(n);
    }
    engineLink().updateRowPointers();
    CurPattern = static_cast<u16>(n);
    if (CurPattern >= NumPatterns) NumPatterns = static_cast<u16>(CurPattern + 1);
    ui().drawOrderList();
    ui().patternSelected();
    ui().patternReplaced();
}

void ExpandShrink(int tag) {
    {
        GateGuard gate; // the row count and the rows change together
        // Any tag other than 1 shrinks.
        ChangePatternLength(static_cast<u8>(CurPattern), ModuleMode == 1, static_cast<u8>(tag == 1));
    }
    ui().patternSelected();
}

void ClearSongPart(int tag) {
    if (tag < 0 || tag > 2) return;
    std::string text = MsgWith(MsgEraseParts, ClearPartTexts[Language == 0 ? 0 : 1][tag]);
    if (text.size() > MaxMessageChars) text.resize(MaxMessageChars);
    // The tag selects one bit of the mask: 0, 1 and 2 give 1, 2 and 4.
    if (prompter().askYesNo(text)) ClearModule(static_cast<u8>(1u << tag));
    ui().drumsSampleListChanged();
}

} // namespace qv2
