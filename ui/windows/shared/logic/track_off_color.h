// The colour of switched-off tracks (the mixer's track buttons, the About box's trace): halfway between the
// button face and the button text.
#pragma once

#include "core/config_colors.h"

namespace qv2 {

// Each component the average (rounded down) of the face's and the text's ($00BBGGRR).
constexpr TColor TrackOffColor(TColor buttonFace, TColor buttonText) {
    TColor c = 0;
    for (const int shift : {0, 8, 16})
        c |= ((((buttonFace >> shift) & 0xFF) + ((buttonText >> shift) & 0xFF)) / 2) << shift;
    return c;
}

} // namespace qv2
