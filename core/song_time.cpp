/*
 * Computes how long order positions play by stepping through pattern rows, without rendering
 * audio. SongTimeTo seeds a TSongTimeState from the song header and passes it to AdvanceSongTime
 * until the end position is reached. For each row, Walk::follow applies the command of every
 * track, then the row is charged at the speed and tick length now in force. Those values carry
 * over in the state, so positions have to be walked in playing order.
 */
#include "core/song_time.h"

#include <algorithm>
#include <limits>

#include "core/audio_settings.h"
#include "core/loop_jumps.h"
#include "core/rounding.h"
#include "core/song_state.h"

namespace qv2 {

namespace {

// FastTracker effect numbers the walker follows.
enum : u8 { FxJump = 11, FxBreak = 13, FxExtended = 14, FxSpeed = 15 };

// A pattern loop can only repeat rows a bounded number of times; a crafted song whose loop commands
// re-arm each other forever is cut off here instead of hanging the caller.
constexpr u32 MaxRowsWalked = 1u << 20;

u64 saturatingAdd(u64 a, u64 b) {
    return b > std::numeric_limits<u64>::max() - a ? std::numeric_limits<u64>::max() : a + b;
}

struct Command {
    u8 effect;
    u8 param;
};

struct Walk {
    TSongTimeState& state;
    s32 outRate;
    int end;         // the row after the last one to walk
    int row = 0;     // row being walked
    int jumpRow = 0; // row of the loop command that jumped back in this call (J)
    u8 loopCount;
    u8 loopActive;
    u64 time = 0;
    LoopJumpRecord jumps;

    // Speed ticks of TickLen frames make one row: 6 ticks of 882 frames are 5,292.
    u64 rowTime(u32 rows) const { return u64{rows} * state.Speed * state.TickLen; }

    void follow(Command c) {
        switch (c.effect) {
        case FxSpeed:
            // Parameters from 32 up set the tempo: 125 gives 110250 / 125 = 882 frames at 44,100
            // Hz and 960 at 48,000 Hz. Smaller ones set the ticks per row, and 0 changes nothing.
            if (c.param >= 32)
                state.TickLen = static_cast<u32>(
                    std::max<std::int64_t>(0, RoundHalfEven(110250.0L / c.param * outRate / 44100.0L)));
            else if (c.param != 0)
                state.Speed = c.param;
            break;
        case FxBreak: row = end - 1; break;
        case FxJump:
            // Backward jumps are ignored, so the position only grows and SongTimeTo's loop ends.
            if (c.param >= (state.Position & 0xFF)) {
                row = end - 1;
                state.Position = c.param; // continues after the target
            }
            break;
        case FxExtended: extended(c.param); break;
        default: break;
        }
    }

    void extended(u8 x) {
        if ((x & 0xF0) == 0xE0) { // EEx: pattern delay
            time = saturatingAdd(time, rowTime(x & 15));
        } else if (x == 0x60) {
            state.LoopActive = 1;
            state.LoopRow = static_cast<u16>(row);
            loopActive = 1;
        } else if (x > 0x60 && x <= 0x6F && loopActive == 1) {
            // A zero count means the loop starts here: with E62 the count goes 2, 1, 0 over three
            // passes, jumping back twice.
            const bool first = loopCount == 0;
            const u8 left = static_cast<u8>(first ? x & 15 : loopCount - 1);
            // A loop that would repeat the same rows for ever ends, as in the export (loop_jumps.h).
            if (left == 0 || jumps.repeats(state.Position, static_cast<u16>(row), state.LoopRow, left)) {
                loopCount = 0;
                loopActive = 0;
                return;
            }
            loopCount = left;
            if (first) jumpRow = row;
            // One before the loop row, because the caller adds 1; for row 0 this is -1, which the
            // signed row can hold.
            row = state.LoopRow - 1;
        }
    }
};

Command cellCommand(const u8* block, int row, int track, bool xm) {
    if (xm) {
        const TXMPatternCell* c = XMCell(const_cast<u8*>(block), row, track);
        return {c->Effect, c->Param};
    }
    const TPatternCell* c = NativeCell(const_cast<u8*>(block), row, track);
    if (c->Effect != 0) return {0xFF, 0}; // only the FastTracker-style command counts
    return {static_cast<u8>(c->Param >> 8), static_cast<u8>(c->Param & 0xFF)};
}

} // namespace

u32 AdvanceSongTime(TSongTimeState& state, s32 outRate, u16 fromRow, u16 toRow) {
    const u16 walked = state.Position;
    Walk w{state, outRate, 0};
    w.loopCount = state.LoopCount;
    w.loopActive = state.LoopActive;

    const u8* block = walked < 256 ? PatternData[OrderList[walked]] : nullptr;
    const int rows = walked < 256 ? std::min<int>(PatternRows[OrderList[walked]], MaxRows) : 0;
    w.end = toRow == 0 ? rows : std::min<int>(toRow, rows);
    const bool xm = ModuleMode == 1;
    const int tracks = std::min<int>(NumTracks, MaxSongTracks);

    int lastRow = -1;
    if (block && fromRow < w.end) {
        w.row = fromRow;
        for (u32 count = 0; count < MaxRowsWalked && w.row >= 0 && w.row < MaxRows; ++count) {
            lastRow = w.row;
            // Cells are read from lastRow, since a command may move w.row while later tracks of
            // this row are still to come.
            for (int t = 0; t < tracks; ++t) w.follow(cellCommand(block, lastRow, t, xm));
            w.time = saturatingAdd(w.time, w.rowTime(1));
            const int next = w.row + 1;
            // A partial walk runs on past toRow while a loop is still counting, so that its
            // remaining passes are included; reaching the pattern's end stops it regardless.
            if (next >= w.end && !(next != rows && w.loopCount != 0 && w.loopActive == 1)) break;
            w.row = next;
        }
    }
    // The loop counters are stored only if the walk ended at or beyond jumpRow; when no row was
    // walked, lastRow is -1 and they stay unchanged.
    if (lastRow >= w.jumpRow) {
        state.LoopCount = w.loopCount;
        state.LoopActive = w.loopActive;
    }
    state.Position = static_cast<u16>(state.Position + 1);

    const u32 time = static_cast<u32>(std::min<u64>(w.time, std::numeric_limits<u32>::max()));
    // Stored under the position walked, because state.Position has already moved on.
    if (toRow == 0 && walked < 256) PositionLengths[walked] = time;
    return time;
}

void SongTimeTo(u16 fromPos, u16 toPos) {
    TSongTimeState state{};
    state.Speed = static_cast<u8>(std::min<u16>(Speed.load(std::memory_order_relaxed), 255));
    state.RowsPerBeat = static_cast<u8>(std::min<u16>(LPB.load(std::memory_order_relaxed), 255));
    state.TickLen = SamplesPerTick.load(std::memory_order_relaxed);
    state.Position = fromPos;
    const u16 last = std::min<u16>(toPos, 256);
    while (state.Position < last) AdvanceSongTime(state, static_cast<s32>(MixFreq), 0, 0);
}

} // namespace qv2
