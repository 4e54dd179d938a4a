// The mixer's periodic refresh (display step 2) as a plan: which parts to draw and the meter heights. The
// window carries it out.
#pragma once

#include <array>

#include "ui/windows/mixer/logic/mixer_state.h"

namespace qv2 {

struct MixerRefreshPlan {
    bool masterColumn = false;
    bool masterFader = false;
    bool gainLowered = false;
    bool peaksTaken = false;
    std::array<int, 2> masterMeters{};
    struct Column {
        bool fader = false;
        bool column = false;
        int meter = 0; // lit pixels
    };
    std::array<Column, MixerMaxColumns> columns{}; // by column, visible ones only
};

// The clip lamp and automatic gain, the master fader, the peaks, the master meters (shifted by
// 12 − Amplification), then every visible column: its fader when the volume differs from the drawn one (a
// selection on it is dropped first), its buttons when their look differs, its meter (peak >> 7). `style` is
// the meter style as shown.
void PlanMixerRefresh(MixerState& s, int style, MixerRefreshPlan& plan);

} // namespace qv2
