// The song-time walk: the song played tick by tick as an export plays it, without a sound, counting output
// frames. It follows the timing commands the player follows (core/flow_decode.h) with the player's own
// rules: a tempo change takes effect from the next tick, breaks and jumps land where the player lands,
// pattern loops and delays act at the last tick of their row, a jump to the row's own position or an earlier
// one is ignored and a loop that would repeat for ever ends, so that every walk ends.
#pragma once

#include "core/flow_decode.h"
#include "core/loop_jumps.h"
#include "core/song_types.h"
#include "core/tempo.h"

namespace qv2 {

class SongWalk {
public:
    // From row 0 of order position `from` with `tempo`, counting frames at `rate`; the walk ends where an
    // export of the positions up to `last` ends.
    SongWalk(const SongTempo& tempo, u32 rate, u16 from, u16 last);

    // Plays one tick; false when the walk has ended (before the tick).
    bool tick();
    // Plays until the walk ends; the frames of all its ticks (saturated).
    u64 walkToEnd();
    // Plays until a row begins at `position` at or past `row`, or a later position, or the end.
    void walkTo(u16 position, u16 row);

    bool ended() const;
    u64 frames() const { return frames_; }
    // Order position and row that the next tick plays, and the position the last row began at.
    u16 position() const { return position_; }
    u16 row() const { return row_; }
    u16 rowPosition() const { return rowPosition_; }
    // The frames of the last tick played.
    u32 lastTickFrames() const { return lastTick_; }
    // The header values reached (speed, rows per beat, BPM and tempo).
    SongTempo tempo() const { return tempo_; }

private:
    u16 rowTicks() const;
    bool lastTickOfRow() const { return tick_ + 1u == rowTicks(); }
    void setRows(u16 row) { row_ = row; }
    void run(FlowCommand command);
    void patternBreak(u8 row);
    void positionJump(u8 position);
    void patternLoop(u8 count);
    void setTempoQuotient(long double q);
    void advanceTick();
    void advanceRow();

    SongTempo tempo_;
    u32 rate_;
    u32 tickFrames_; // at rate_
    u16 last_;
    u16 position_;
    u16 pattern_;
    u16 row_ = 0;
    u16 tick_ = 0;
    u8 delayCount_ = 0;
    u8 loopRow_ = 0;
    u8 loopCount_ = 0;
    u8 loopActive_ = 0;
    // The row being played, as it began.
    u16 rowPosition_ = 0;
    u16 rowPattern_ = 0;
    u16 rowIndex_ = 0;
    bool breakTaken_ = false;
    bool repeating_ = false;
    u16 extraTicks_ = 0;
    u32 lastTick_ = 0;
    u64 frames_ = 0;
    u64 ticks_ = 0;
    LoopJumpRecord jumps_;
};

// Fills PositionLengths[fromPos..toPos - 1] at the output rate from a walk of the whole song from its
// start tempo: each position holds the frames of the rows that began there; a position the walk does not
// reach holds 0.
void SongTimeTo(u16 fromPos, u16 toPos);

// Frames of an export of order positions from..last at `rate`: the song walked from its start to `from`,
// then the range from the tempo reached there (returned in `rangeTempo` when given), as the export plays it.
u64 ExportRangeFrames(u16 from, u16 last, u32 rate, SongTempo* rangeTempo = nullptr);

} // namespace qv2
