// Pattern break, position jump, pattern loop and delay, row extension, tempo and speed. They set the play
// globals so that the render loop's row advance at the end of the row lands on their target.
#include "engine/effects/flow_commands.h"

#include <algorithm>

#include "core/loop_jumps.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "core/tempo.h"
#include "engine/notices.h"
#include "engine/play_advance.h"

namespace qv2 {

namespace {

constexpr auto relaxed = std::memory_order_relaxed;
constexpr int LastOrderPosition = 255;
constexpr u16 BeforeRowZero = 0xFFFF; // the row advance wraps it to row 0

u16 lastRowOf(u16 pattern) {
    return static_cast<u16>(std::max<u16>(PatternRows[pattern % MaxPatterns], 1) - 1);
}

void setRows(u16 row) {
    PlayRow.store(row, relaxed);
    PlayDrumRow.store(row, relaxed);
}

u8 playState() {
    return PlayState.load(relaxed);
}

// The position a break moves to at once. It never leaves the order list: beyond its last entry the song
// continues where its end would wrap to (an export ends there instead).
u16 breakPosition(u16 position, u8 state) {
    const int next = position + 1;
    if (next <= LastOrderPosition || state == PlayExport) return static_cast<u16>(next);
    const int length = PlayedSongLength();
    return static_cast<u16>(RestartPosition < length ? RestartPosition : length - 1);
}

} // namespace

void RunFlowCommand(FlowCommand command, u32 tick) {
    const bool first = tick == 0;
    switch (command.kind) {
    case FlowKind::Speed:
        if (first) SetSpeed(command.x);
        break;
    case FlowKind::Tempo:
        if (first) SetTempoQuotient(110250.0L / command.x);
        break;
    case FlowKind::NativeTempo:
        if (first) SetNativeTempo(command.x, command.y);
        break;
    case FlowKind::Break:
        if (first) PatternBreak(command.x);
        break;
    case FlowKind::Jump:
        if (first) PositionJump(command.x);
        break;
    case FlowKind::Loop: PatternLoop(tick, command.x); break;
    case FlowKind::Delay: PatternDelay(tick, command.x); break;
    case FlowKind::ExtendRow: ExtendRow(tick, command.x); break;
    case FlowKind::None: break;
    }
}

bool IsLastTickOfRow(u32 tick) {
    return tick + 1 == RowTicks();
}

void PatternBreak(int row) {
    const u8 state = playState();
    if (row == 0) {
        // After another break of this row the next position is already set: land on its first row.
        setRows(CurrentRowFlow.breakTaken ? BeforeRowZero : lastRowOf(PlayPattern.load(relaxed)));
        return;
    }
    setRows(static_cast<u16>((row - 1) & 0xFF));
    // The pattern loop of play state 2 keeps its pattern; a second break of the row only moves the row.
    if (state == PlayPatternLoop || CurrentRowFlow.breakTaken) return;
    CurrentRowFlow.breakTaken = true;
    const u16 position = breakPosition(PlayPosition.load(relaxed), state);
    PlayPosition.store(position, relaxed);
    if (position > LastOrderPosition) return; // an export past the order list: it ends at the next tick
    PlayPattern.store(OrderList[position], relaxed);
    PlayDrumPattern.store(DrumOrderList[position], relaxed);
}

void PositionJump(int position) {
    const u8 state = playState();
    // Measured from the row's own position: a break or jump earlier on the row has moved PlayPosition.
    if (state == PlayExport && position <= CurrentRowFlow.position) return;
    setRows(lastRowOf(PlayPattern.load(relaxed)));
    // The pattern loop of play state 2 keeps its position: the jump restarts the looped pattern.
    if (state == PlayPatternLoop) return;
    PlayPosition.store(static_cast<u16>(position - 1), relaxed); // position 0: the advance wraps to 0
}

void PatternLoop(u32 tick, u8 count) {
    if (!IsLastTickOfRow(tick)) return;
    if (count == 0) {
        PatternLoopActive.store(1, relaxed);
        PatternLoopRow.store(static_cast<u8>(PlayRow.load(relaxed)), relaxed);
        return;
    }
    if (PatternLoopActive.load(relaxed) == 0) return;
    u8 left = PatternLoopCount.load(relaxed);
    if (left == 0) {
        left = count;
    } else {
        --left;
    }
    // An export ends a loop that would repeat the same rows for ever (see loop_jumps.h).
    if (left == 0 || (playState() == PlayExport &&
                      ExportLoopJumps.repeats(PlayPosition.load(relaxed), PlayRow.load(relaxed),
                                              PatternLoopRow.load(relaxed), left))) {
        PatternLoopCount.store(0, relaxed);
        PatternLoopActive.store(0, relaxed);
        return;
    }
    PatternLoopCount.store(left, relaxed);
    setRows(static_cast<u16>(PatternLoopRow.load(relaxed) - 1)); // row 0: the advance wraps to 0
}

void PatternDelay(u32 tick, u8 repeats) {
    if (!IsLastTickOfRow(tick) || PatternDelayCount.load(relaxed) != 0) return;
    PatternDelayCount.store(static_cast<u8>(repeats + 1), relaxed);
}

void ExtendRow(u32 tick, u8 ticks) {
    // On the repeats of a pattern delay the row keeps the extension of its first pass. A delay set by an
    // earlier track on the same tick does not make this a repeat.
    if (tick != 0 || CurrentRowFlow.repeating) return;
    CurrentRowFlow.extraTicks = static_cast<u16>(std::min(CurrentRowFlow.extraTicks + ticks, 0xFF00));
}

void SetTempoQuotient(long double q) {
    ApplyTempoQuotient(q);
    TempoChanged();
}

void SetSpeed(u8 speed) {
    if (speed != 0) Speed.store(speed, relaxed);
    TempoChanged();
}

void SetNativeTempo(u8 timing, u8 bpm) {
    if ((timing & 0x0F) != 0) Speed.store(timing & 0x0F, relaxed);
    if ((timing >> 4) != 0) LPB.store(timing >> 4, relaxed);
    if (bpm >= 16) BPM.store(bpm, relaxed);
    const long double divisor =
        static_cast<long double>(Speed.load(relaxed)) * LPB.load(relaxed) * BPM.load(relaxed);
    if (divisor > 0) ApplyTempoQuotient(2646000.0L / divisor); // a song header of zeros keeps its tick
    TempoChanged();
}

void TempoChanged() {
    UpdateSyncedVoices();
    PostCoalescedNotice(NoticeKind::TempoChanged);
}

} // namespace qv2
