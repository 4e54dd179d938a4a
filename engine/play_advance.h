// Where the song goes next: the tick, row and order-position advance of the render loop, and the same
// advance computed ahead without moving, for the anti-click look-ahead.
#pragma once

#include "core/song_types.h"

namespace qv2 {

// What the commands of the row being played did to its flow; cleared when a row really starts (not on the
// repeats of a pattern delay).
struct RowFlow {
    u16 extraTicks;  // ticks the row lasts beyond Speed (Impulse Tracker S6x)
    bool breakTaken; // a pattern break of this row has moved to the next position
    bool repeating;  // a repeat of a pattern delay is being played, not the row's first pass
    u16 position;    // the order position the row is played at, whatever its commands have moved
};
inline RowFlow CurrentRowFlow{};

// Ticks of the row being played: Speed (at least 1) and the extra ticks its commands added.
u16 RowTicks();

struct PlayCursor {
    u16 position;
    u16 pattern;
    u16 drumPattern;
    u16 row;
    u16 drumRow;
};

PlayCursor LoadPlayCursor();
void StorePlayCursor(const PlayCursor& c);

// One row forward in play state `state`: a short drum pattern repeats within the song pattern; at the
// pattern's end the position advances (not in state 2), loops back in state 3, wraps to the restart position
// at the song's end (not in state 4), and the patterns follow the order lists (not in state 2).
void AdvanceRow(PlayCursor& c, u8 state);

// True on a row's last tick when the rows advance after it (not while the pattern delay repeats the row).
bool RowAdvancesAfterThisTick();

// The tick advance at the end of a tick start: the next tick, and at the row's end the row advance (through
// the pattern delay). Nothing moves while stopped.
void AdvanceTick(u8 state);

// SongLength as the player uses it: 1..256.
int PlayedSongLength();

} // namespace qv2
