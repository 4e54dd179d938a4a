/*
 * Moves playback forward by ticks and rows. AdvanceTick counts ticks and, at a row's end, loads
 * the shared play atomics into a cursor, passes it through AdvanceRow and stores it back.
 * AdvanceRow changes nothing but the cursor, so a look-ahead can run it on a copy.
 */
#include "engine/play_advance.h"

#include <algorithm>

#include "core/play_state.h"
#include "core/song_state.h"

namespace qv2 {

namespace {

constexpr auto relaxed = std::memory_order_relaxed;
constexpr int LastOrderPosition = 255;

u16 speed() {
    return std::max<u16>(Speed.load(relaxed), 1);
}

} // namespace

int PlayedSongLength() {
    return std::clamp<int>(SongLength, 1, 256);
}

PlayCursor LoadPlayCursor() {
    return {PlayPosition.load(relaxed), PlayPattern.load(relaxed), PlayDrumPattern.load(relaxed),
            PlayRow.load(relaxed), PlayDrumRow.load(relaxed)};
}

void StorePlayCursor(const PlayCursor& c) {
    PlayPosition.store(c.position, relaxed);
    PlayPattern.store(c.pattern, relaxed);
    PlayDrumPattern.store(c.drumPattern, relaxed);
    PlayRow.store(c.row, relaxed);
    PlayDrumRow.store(c.drumRow, relaxed);
}

void AdvanceRow(PlayCursor& c, u8 state) {
    ++c.row;
    ++c.drumRow;
    // A 16-row drum pattern under a 64-row song pattern starts over at rows 16, 32 and 48.
    if (c.drumRow >= DrumPatternRows[c.drumPattern % MaxPatterns]) c.drumRow = 0;
    if (c.row < PatternRows[c.pattern % MaxPatterns]) return;
    c.row = 0;
    c.drumRow = 0;
    if (state != PlayPatternLoop) ++c.position;
    // The end position is part of the loop: with 4 to 6, leaving 6 gives 7, which returns to 4.
    if (state == PlayRangeLoop && c.position >= LoopEndPosition.load(relaxed) + 1)
        c.position = LoopStartPosition.load(relaxed);
    if (state != PlayExport) {
        const int length = PlayedSongLength();
        // A restart position outside the song falls back to the last one: length 10 and restart 12
        // give 9.
        if (c.position >= length)
            c.position = static_cast<u16>(RestartPosition < length ? RestartPosition : length - 1);
    }
    if (state == PlayPatternLoop) return;
    // Past the order list's end only an export can be: it ends at the next tick without reading further.
    if (c.position > LastOrderPosition) return;
    c.pattern = OrderList[c.position];
    c.drumPattern = DrumOrderList[c.position];
}

bool RowAdvancesAfterThisTick() {
    // A count of 1 is the final pass, since AdvanceTick lowers it to 0 and moves on.
    return PlayTick.load(relaxed) + 1 >= speed() && PatternDelayCount.load(relaxed) <= 1;
}

void AdvanceTick(u8 state) {
    u16 tick = PlayTick.load(relaxed);
    if (state != PlayStopped) ++tick;
    if (tick < speed()) {
        PlayTick.store(tick, relaxed);
        return;
    }
    PlayTick.store(0, relaxed);
    if (state == PlayStopped) return;
    u8 delay = PatternDelayCount.load(relaxed);
    if (delay != 0) {
        // From 3, two row ends leave 2 and 1 and repeat the row; the third reaches 0 and advances.
        PatternDelayCount.store(--delay, relaxed);
        if (delay != 0) return;
    }
    PlayCursor c = LoadPlayCursor();
    AdvanceRow(c, state);
    StorePlayCursor(c);
}

} // namespace qv2
