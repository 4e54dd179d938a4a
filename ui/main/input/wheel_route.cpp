/*
 * Decides what a wheel turn does by testing the state in a fixed order: Shift or Ctrl, the active
 * window, the middle button, then the cursor row. Partial turns collect in the caller's
 * accumulator, one remainder shared by all the uses that count steps.
 */
#include "ui/main/input/wheel_route.h"

#include <algorithm>

namespace qv2 {

int WheelAccumulator::Steps(int delta, int unit) {
    rest_ += delta;
    const int steps = rest_ / unit; // toward zero: the remainder keeps its sign
    rest_ -= steps * unit;
    return steps;
}

// LPB 4 gives 30, so a notch of 120 moves 4 rows; LPB 200 gives 0, raised to 1 because Steps
// divides by it.
int WheelRowDivisor(int lpb) {
    return std::max(1, 120 / std::max(1, lpb));
}

WheelDecision DecideWheel(const WheelInput& in, WheelAccumulator& acc) {
    constexpr int Notch = 120;
    if (in.shiftOnly || in.ctrlOnly) {
        const int steps = acc.Steps(in.delta, Notch);
        if (steps == 0) return {};
        if (in.shiftOnly)
            return {steps > 0 ? WheelTarget::NextSample : WheelTarget::PreviousSample,
                    steps > 0 ? steps : -steps};
        return {steps > 0 ? WheelTarget::NextInstrument : WheelTarget::PreviousInstrument,
                steps > 0 ? steps : -steps};
    }
    // The raw delta is passed on and the accumulator stays as it was.
    if (in.activeWindowTakes) return {WheelTarget::ActiveWindow, in.delta};
    if (in.middleButton) {
        if (!in.gridExists || in.numTracks < in.visibleTracks) return {};
        const int steps = acc.Steps(in.delta, Notch);
        if (steps == 0) return {};
        const int last = in.numTracks - in.visibleTracks;
        return {WheelTarget::TrackScroll, std::clamp(in.firstTrack - steps, 0, last)};
    }
    if (in.playingFollowing) return {};
    const int rows = acc.Steps(in.delta, WheelRowDivisor(in.lpb));
    if (rows == 0) return {};
    return {WheelTarget::CursorRow, in.cursorRow - rows};
}

} // namespace qv2
