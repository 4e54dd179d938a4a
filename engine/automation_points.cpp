/*
 * Finds the pair of points around a row and interpolates linearly in ticks, after handling the
 * rows at or past the last point.
 */
#include "engine/automation_points.h"

#include <algorithm>

#include "core/song_state.h"

namespace qv2 {

AutomationSpot ReadAutomation(const TAutomationEnvelope& env, u16 row, u16 tick, u16 speed) {
    const int n = static_cast<int>(std::min<u32>(env.PointCount, MaxAutomationPoints));
    if (n == 0) return {AutomationSpot::None, 0};
    const TAutomationPoint& last = env.Points[n - 1];
    if (row == last.Line) return {AutomationSpot::AtLast, static_cast<long double>(last.Value)};
    if (row > last.Line) return {AutomationSpot::AfterLast, static_cast<long double>(last.Value)};
    int k = -1;
    for (int i = 0; i + 1 < n; ++i)
        if (env.Points[i].Line <= row) k = i;
    if (k < 0) return {AutomationSpot::None, 0};
    const TAutomationPoint& a = env.Points[k];
    const TAutomationPoint& b = env.Points[k + 1];
    // With points (0, 0) and (16, 64) at speed 6, row 4 tick 3 gives t = 27 and d = 96, so the
    // value is 64 x 27 / 96 = 18.
    const s64 t = s64{row - a.Line} * speed + tick;
    s64 d = (s64{b.Line} - a.Line) * speed;
    if (d == 0) d = 1;
    return {AutomationSpot::Between, a.Value + static_cast<long double>(b.Value - a.Value) * t / d};
}

} // namespace qv2
