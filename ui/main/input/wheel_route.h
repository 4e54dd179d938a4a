// Where a turn of the mouse wheel goes: one decision from the state of the moment, without a window.
#pragma once

namespace qv2 {

enum class WheelTarget {
    None,
    NextSample,
    PreviousSample,
    NextInstrument,
    PreviousInstrument,
    ActiveWindow, // the active tool window's own wheel routine (sample editor, mixer, drums, browser)
    TrackScroll,  // first visible track := value
    CursorRow,    // cursor row := value
};

struct WheelInput {
    int delta;              // angle delta, 120 a notch; hi-res wheels send parts of it
    bool shiftOnly;         // Shift and no other modifier or button
    bool ctrlOnly;          // Ctrl and no other modifier or button
    bool middleButton;      // the middle button is held
    bool activeWindowTakes; // the active window is one with its own wheel routine
    bool playingFollowing;  // playback runs with FollowLine on
    int lpb;                // lines per beat, as the song holds it (0 and above 120 possible)
    int cursorRow;
    bool gridExists;
    int numTracks;
    int visibleTracks;
    int firstTrack;
};

struct WheelDecision {
    WheelTarget target = WheelTarget::None;
    int value = 0;
};

// Collects the parts of a notch until they make a whole step; the remainder is kept for the next turn.
class WheelAccumulator {
public:
    // Adds delta and returns the whole steps of size unit it now holds (signed).
    int Steps(int delta, int unit);
    void Reset() { rest_ = 0; }

private:
    int rest_ = 0;
};

// The rows a notch moves the cursor: 120 div LPB, at least 1 (LPB 0 counts as 1).
int WheelRowDivisor(int lpb);

// The decision. The accumulator keeps the fractions of hi-res wheels between calls.
WheelDecision DecideWheel(const WheelInput& in, WheelAccumulator& acc);

} // namespace qv2
