/*
 * Follows the song's timing tick by tick and counts output frames without producing sound. Each
 * tick() adds one tick length, runs the flow commands of the current row, then lets advanceTick()
 * choose the next tick, a repeat of the row or the next row. Commands steer by setting the row
 * before the wanted one, since advanceRow() adds 1. SongTimeTo splits the frames by order
 * position; ExportRangeFrames totals them for a range.
 */
#include "core/song_walk.h"

#include <algorithm>
#include <array>

#include "core/audio_settings.h"
#include "core/flow_decode.h"
#include "core/song_state.h"
#include "core/tempo.h"

namespace qv2 {

namespace {

constexpr int LastOrderPosition = 255;
constexpr u16 BeforeRowZero = 0xFFFF; // the row advance wraps it to row 0
// However a crafted song combines loops and delays, a walk stops after this many ticks (days of music).
constexpr u64 MaxTicks = u64{1} << 26;

u16 lastRowOf(u16 pattern) {
    return static_cast<u16>(std::max<u16>(PatternRows[pattern % MaxPatterns], 1) - 1);
}

u16 patternAt(u16 position) {
    return position <= LastOrderPosition ? OrderList[position] : 0;
}

const u8* rowCells(u16 pattern, u16 row) {
    if (pattern >= MaxPatterns || row >= MaxRows) return nullptr;
    const u8* block = PatternData[pattern];
    if (block == nullptr) return nullptr;
    return block + row * (ModuleMode == 1 ? XMRowSize : NativeRowSize);
}

} // namespace

SongWalk::SongWalk(const SongTempo& tempo, u32 rate, u16 from, u16 last)
    : tempo_(tempo), rate_(rate), tickFrames_(TickFramesAt(tempo.tick44k, rate)),
      last_(static_cast<u16>(std::min<int>(last, LastOrderPosition))), position_(from),
      pattern_(patternAt(from)) {}

// The position is tested only between rows, so a break on the last position still lets its row
// play out.
bool SongWalk::ended() const {
    return (tick_ == 0 && position_ > last_) || ticks_ >= MaxTicks;
}

u16 SongWalk::rowTicks() const {
    return static_cast<u16>(std::min<u32>(u32{std::max<u16>(tempo_.speed, 1)} + extraTicks_, 0xFFFF));
}

bool SongWalk::tick() {
    if (ended()) return false;
    ++ticks_;
    // The length is taken before the commands run, so a tempo change counts from the next tick:
    // going from 882 to 441 on the first of 6 ticks gives 882 + 5 * 441 = 3,087 frames.
    lastTick_ = std::clamp<u32>(tickFrames_, 1, 0x7FFFFFFF);
    frames_ += lastTick_;
    if (tick_ == 0) {
        if (delayCount_ == 0) {
            // Kept for the whole row, because breaks and jumps move position_ on its first tick
            // while later ticks still read these cells.
            rowPosition_ = position_;
            rowPattern_ = pattern_;
            rowIndex_ = row_;
            breakTaken_ = false;
            repeating_ = false;
            extraTicks_ = 0;
        } else {
            repeating_ = true;
        }
    }
    if (const u8* cells = rowCells(rowPattern_, rowIndex_)) {
        const bool xm = ModuleMode == 1;
        const int cellSize = xm ? XMCellSize : NativeCellSize;
        const int tracks = std::min<int>(NumTracks, MaxSongTracks);
        for (int t = 0; t < tracks; ++t) run(CellFlow(cells + t * cellSize, xm));
    }
    advanceTick();
    return true;
}

u64 SongWalk::walkToEnd() {
    while (tick()) {
    }
    return frames_;
}

void SongWalk::walkTo(u16 position, u16 row) {
    while (!ended()) {
        if (tick_ == 0 && delayCount_ == 0 &&
            (position_ > position || (position_ == position && row_ >= row)))
            return;
        tick();
    }
}

void SongWalk::run(FlowCommand c) {
    const bool first = tick_ == 0;
    switch (c.kind) {
    case FlowKind::Speed:
        if (first && c.x != 0) tempo_.speed = c.x;
        break;
    case FlowKind::Tempo:
        if (first) setTempoQuotient(110250.0L / c.x);
        break;
    case FlowKind::NativeTempo:
        if (!first) break;
        // 0x46 sets speed 6 and LPB 4; with BPM 125 the divisor is 3,000 and the tick 2646000 /
        // 3000 = 882 frames at 44,100 Hz. A zero half keeps its old value.
        if ((c.x & 0x0F) != 0) tempo_.speed = c.x & 0x0F;
        if ((c.x >> 4) != 0) tempo_.lpb = c.x >> 4;
        if (c.y >= 16) tempo_.bpm = c.y;
        if (const long double divisor = static_cast<long double>(tempo_.speed) * tempo_.lpb * tempo_.bpm;
            divisor > 0)
            setTempoQuotient(2646000.0L / divisor);
        break;
    case FlowKind::Break:
        if (first) patternBreak(c.x);
        break;
    case FlowKind::Jump:
        if (first) positionJump(c.x);
        break;
    case FlowKind::Loop:
        if (lastTickOfRow()) patternLoop(c.x);
        break;
    case FlowKind::Delay:
        // advanceTick() takes one off at once: for 2 the count starts at 3, giving two repeats
        // after the first pass. The zero test keeps those repeats from starting it again.
        if (lastTickOfRow() && delayCount_ == 0) delayCount_ = static_cast<u8>(c.x + 1);
        break;
    case FlowKind::ExtendRow:
        if (first && !repeating_) extraTicks_ = static_cast<u16>(std::min(extraTicks_ + c.x, 0xFF00));
        break;
    case FlowKind::None: break;
    }
}

void SongWalk::setTempoQuotient(long double q) {
    if (!(q > 0.0L)) return;
    tempo_.tick44k = RoundedTickLength(q);
    tickFrames_ = RoundedTickLength(q * rate_ / 44100.0L);
}

void SongWalk::patternBreak(u8 row) {
    if (row == 0) {
        // The last row makes advanceRow() step to the next position; after an earlier break in
        // this row the position has already moved, so the row only wraps to 0.
        setRows(breakTaken_ ? BeforeRowZero : lastRowOf(pattern_));
        return;
    }
    setRows(static_cast<u16>((row - 1) & 0xFF));
    if (breakTaken_) return;
    breakTaken_ = true;
    // The position moves now, not at the row's end. A break to row 40 of a 32-row pattern then
    // makes advanceRow() go on to row 0 of the position after it.
    ++position_;
    if (position_ > LastOrderPosition) return;
    pattern_ = OrderList[position_];
}

void SongWalk::positionJump(u8 position) {
    if (position <= rowPosition_) return;
    setRows(lastRowOf(pattern_));
    // One short of the target, since advanceRow() adds 1 after the last row.
    position_ = static_cast<u16>(position - 1);
}

void SongWalk::patternLoop(u8 count) {
    if (count == 0) {
        loopActive_ = 1;
        loopRow_ = static_cast<u8>(row_);
        return;
    }
    if (loopActive_ == 0) return;
    const u8 left = loopCount_ == 0 ? count : static_cast<u8>(loopCount_ - 1);
    if (left == 0 || jumps_.repeats(position_, row_, loopRow_, left)) {
        loopCount_ = 0;
        loopActive_ = 0;
        return;
    }
    loopCount_ = left;
    setRows(static_cast<u16>(loopRow_ - 1));
}

void SongWalk::advanceTick() {
    // rowTicks() is read after the commands, so a speed change already applies to its own row.
    if (++tick_ < rowTicks()) return;
    tick_ = 0;
    if (delayCount_ != 0 && --delayCount_ != 0) return;
    advanceRow();
}

void SongWalk::advanceRow() {
    ++row_;
    if (row_ < PatternRows[pattern_ % MaxPatterns]) return;
    row_ = 0;
    ++position_;
    if (position_ > LastOrderPosition) return;
    pattern_ = OrderList[position_];
}

// Walks from position 0 whatever fromPos is, since earlier commands decide the tempo there.
// Positions in the range that are never reached get length 0.
void SongTimeTo(u16 fromPos, u16 toPos) {
    std::array<u32, 256> lengths{};
    if (SongLength > 0) {
        SongWalk walk(StartTempo, MixFreq, 0, static_cast<u16>(SongLength - 1));
        while (walk.tick()) {
            u32& length = lengths[walk.rowPosition() & 0xFF];
            length = static_cast<u32>(std::min<u64>(u64{length} + walk.lastTickFrames(), 0xFFFFFFFFu));
        }
    }
    const u16 end = std::min<u16>(toPos, 256);
    for (u16 p = fromPos; p < end; ++p) PositionLengths[p] = lengths[p];
}

u64 ExportRangeFrames(u16 from, u16 last, u32 rate, SongTempo* rangeTempo) {
    SongTempo tempo = StartTempo;
    // Only the tempo passes from the lead-in to the range; the second walk starts with its own
    // loop and delay state.
    if (from > 0) {
        SongWalk lead(tempo, rate, 0, static_cast<u16>(from - 1));
        lead.walkToEnd();
        tempo = lead.tempo();
    }
    if (rangeTempo != nullptr) *rangeTempo = tempo;
    SongWalk range(tempo, rate, from, last);
    return range.walkToEnd();
}

} // namespace qv2
