// Automation envelopes as the player reads them: (row, value) points per pattern and track, read at the
// play row and tick. The volume automation and the filter automation read them alike and differ only in
// what they do before the first point and after the last.
#pragma once

#include "core/song_types.h"

namespace qv2 {

struct AutomationSpot {
    enum Kind : u8 {
        None,      // no points, or the row lies before the first pair of points
        Between,   // between two points: value interpolated at the tick
        AtLast,    // on the last point's row: its value
        AfterLast, // beyond the last point: its value
    } kind;
    long double value;
};

// The envelope at `row` and `tick` with `speed` ticks per row: between points (r0, y0) and (r1, y1) with r0
// the last point at or before the row, y0 + (y1 - y0) x ((row - r0) x speed + tick) / ((r1 - r0) x speed),
// a zero span counting as 1. Point counts beyond the table are bounded.
AutomationSpot ReadAutomation(const TAutomationEnvelope& env, u16 row, u16 tick, u16 speed);

} // namespace qv2
