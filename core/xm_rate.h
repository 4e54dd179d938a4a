// An XM sample header keeps its rate in 16 bits. A higher rate is halved until it fits, and each halving
// raises the relative note by an octave, so the sample plays at the same pitch.
#pragma once

#include <algorithm>

#include "core/song_types.h"

namespace qv2 {

struct XMRateFit {
    u16 rate;
    s8 relativeNote; // kept within -128..127
};

inline XMRateFit FitXMRate(u32 rate, int relativeNote) {
    while (rate > 0xFFFFu) {
        rate = (rate + 1) / 2;
        relativeNote += 12;
    }
    return {static_cast<u16>(rate), static_cast<s8>(std::clamp(relativeNote, -128, 127))};
}

} // namespace qv2
