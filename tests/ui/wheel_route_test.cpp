/*
 * Checks how one wheel event becomes a target and a value. A helper fills an input with a known
 * cursor row and track range, each test alters the fields it needs, and the decision is compared
 * with worked numbers. The accumulator passed alongside carries the unused part of a notch from
 * call to call, so the order of calls on one accumulator matters.
 */
#include <gtest/gtest.h>

#include "ui/main/input/wheel_route.h"

namespace qv2 {
namespace {

WheelInput Plain(int delta, int lpb) {
    WheelInput in{};
    in.delta = delta;
    in.lpb = lpb;
    in.cursorRow = 100;
    in.gridExists = true;
    in.numTracks = 16;
    in.visibleTracks = 8;
    in.firstTrack = 4;
    return in;
}

TEST(WheelRoute, ANotchMovesTheCursorByBeat) {
    struct Case {
        int lpb;
        int delta;
        int row;
    };
    // The expected row is 100 - delta / divisor and is not clamped at the top: with divisor 1, a
    // notch of 120 gives 100 - 120 = -20.
    const Case cases[] = {
        {4, 120, 96},                   // 120 div 4 = 30 → 4 rows up
        {4, -120, 104},  {32, 120, 60}, // 120 div 32 = 3 → 40 rows
        {0, 120, 99},                   // LPB 0 taken as 1: one row
        {200, 120, -20},                // 120 div 200 = 0 → divisor 1
        {120, 120, -20},
    };
    for (const Case& c : cases) {
        WheelAccumulator acc;
        const WheelDecision d = DecideWheel(Plain(c.delta, c.lpb), acc);
        EXPECT_EQ(d.target, WheelTarget::CursorRow) << c.lpb;
        EXPECT_EQ(d.value, c.row) << c.lpb;
    }
}

TEST(WheelRoute, PartsOfANotchAddUpAndKeepTheirRemainder) {
    WheelAccumulator acc;
    int moved = 0;
    for (int i = 0; i < 8; ++i) {
        const WheelDecision d = DecideWheel(Plain(15, 1), acc); // divisor 120: eight 15s make one row
        // The value is a destination row, and every call starts again from row 100, so the
        // difference is that call's movement alone.
        if (d.target == WheelTarget::CursorRow)
            moved += 100 - d.value;
        else
            EXPECT_EQ(d.target, WheelTarget::None);
    }
    EXPECT_EQ(moved, 1);
    WheelAccumulator acc2;
    EXPECT_EQ(DecideWheel(Plain(50, 4), acc2).value, 99); // one row of 30, 20 kept
    EXPECT_EQ(DecideWheel(Plain(10, 4), acc2).value, 99); // 20 + 10 = one more
}

TEST(WheelRoute, ModifiersAndWindowsChooseTheTarget) {
    WheelAccumulator acc;
    WheelInput in = Plain(120, 4);
    in.shiftOnly = true;
    EXPECT_EQ(DecideWheel(in, acc).target, WheelTarget::NextSample);
    in.delta = -120;
    EXPECT_EQ(DecideWheel(in, acc).target, WheelTarget::PreviousSample);
    in = Plain(120, 4);
    in.ctrlOnly = true;
    EXPECT_EQ(DecideWheel(in, acc).target, WheelTarget::NextInstrument);
    // Shift with Ctrl is neither: the active window, else the cursor.
    in = Plain(120, 4);
    in.activeWindowTakes = true;
    EXPECT_EQ(DecideWheel(in, acc).target, WheelTarget::ActiveWindow);
    in.activeWindowTakes = false;
    EXPECT_EQ(DecideWheel(in, acc).target, WheelTarget::CursorRow);
    // Same input as the cursor case above; this flag alone turns it into no action.
    in.playingFollowing = true;
    EXPECT_EQ(DecideWheel(in, acc).target, WheelTarget::None);
}

TEST(WheelRoute, MiddleButtonScrollsTracksWithinRange) {
    WheelAccumulator acc;
    WheelInput in = Plain(-240, 4);
    in.middleButton = true;
    // Two notches down from first track 4 give 4 + 2 = 6.
    WheelDecision d = DecideWheel(in, acc);
    EXPECT_EQ(d.target, WheelTarget::TrackScroll);
    EXPECT_EQ(d.value, 6);
    in.delta = -1200;
    EXPECT_EQ(DecideWheel(in, acc).value, 8); // 16 - 8
    // The input still says first track 4, so ten notches up would reach -6 and stop at 0.
    in.delta = 1200;
    EXPECT_EQ(DecideWheel(in, acc).value, 0);
    in.numTracks = 4; // fewer tracks than shown
    EXPECT_EQ(DecideWheel(in, acc).target, WheelTarget::None);
}

} // namespace
} // namespace qv2
