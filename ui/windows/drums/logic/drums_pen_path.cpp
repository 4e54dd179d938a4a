#include "ui/windows/drums/logic/drums_pen_path.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace qv2 {

namespace {

// A cell as a point of the walk: columns are lines, or ticks of lines in zoom, counted from line 0.
struct WalkPoint {
    int column = 0;
    int track = 0;
};

WalkPoint PointOf(const DrumsHit& hit, const DrumsLayout& l) {
    return {l.view.zoom ? hit.line * l.timing.ticks + hit.tick : hit.line, hit.track};
}

DrumsHit HitOf(const WalkPoint& p, const DrumsLayout& l) {
    if (!l.view.zoom) return {p.column, p.track, GrooveTick(p.column, l.timing)};
    return {p.column / l.timing.ticks, p.track, p.column % l.timing.ticks};
}

// The segment's pixel at step i of n.
int Along(int from, int to, int i, int n) {
    return n == 0 ? from : from + static_cast<int>(std::lround(static_cast<double>(to - from) * i / n));
}

} // namespace

std::vector<DrumsHit> DrumsCellsCrossed(int x0, int y0, int x1, int y1, const DrumsLayout& layout,
                                        int length) {
    // The grid is a rectangle: the segment's part inside it is one run of pixels.
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    std::optional<DrumsHit> first;
    std::optional<DrumsHit> last;
    for (int i = 0; i <= n; ++i) {
        const std::optional<DrumsHit> hit =
            HitDrumsGrid(Along(x0, x1, i, n), Along(y0, y1, i, n), layout, length);
        if (hit) {
            if (!first) first = hit;
            last = hit;
        } else if (first) {
            break;
        }
    }
    std::vector<DrumsHit> cells;
    if (!first) return cells;

    // Bresenham's walk from the first cell to the last.
    const WalkPoint a = PointOf(*first, layout);
    const WalkPoint b = PointOf(*last, layout);
    const int dx = std::abs(b.column - a.column);
    const int dy = -std::abs(b.track - a.track);
    const int sx = a.column < b.column ? 1 : -1;
    const int sy = a.track < b.track ? 1 : -1;
    int error = dx + dy;
    WalkPoint p = a;
    cells.reserve(static_cast<size_t>(std::max(dx, -dy) + 1));
    for (;;) {
        cells.push_back(HitOf(p, layout));
        if (p.column == b.column && p.track == b.track) break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.column += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.track += sy;
        }
    }
    return cells;
}

} // namespace qv2
