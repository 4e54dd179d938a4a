// The instrument editor's envelope graph in pixels: a point (tick, value) and a mouse position each way, and
// the grid's vertical lines. W and H are the graph's size, sx its pixels per tick (the whole 324 ticks
// fitted, or 4 when zoomed), sy = (H - 8) / 64 its pixels per value unit, vx the first tick in view; the
// graph keeps a 4-pixel margin.
#pragma once

#include <vector>

namespace qv2 {

inline constexpr int GraphMargin = 4;
inline constexpr int EnvelopeValueMax = 64;

struct GraphGeometry {
    int width = 0;
    int height = 0;
    float sx = 0.0f;
    int vx = 0;

    float sy() const;
    // x = trunc((tick - vx) * sx) + 4, y = H - 4 - trunc(value * sy).
    int X(int tick) const;
    int Y(int value) const;
    // tick = trunc((x - 4) / sx) + vx, value = trunc((H - 4 - y) / sy).
    int TickAt(int x) const;
    int ValueAt(int y) const;
    // The first pixel whose tick (value) is the given one: where a mouse press lands on it.
    int MouseX(int tick) const;
    int MouseY(int value) const;
};

// The grid's pixel step for a line every `speed` ticks: trunc(speed * sx), at least 1.
int GridStep(int speed, float sx);
// The grid's lines: x = trunc(i * sx * speed) + offset + 4 for i below (windowWidth - 8) div step, offset
// keeping the lines on multiples of `speed` ticks while the view is scrolled. Lines beyond the graph are
// listed too (the clip leaves them out).
std::vector<int> GridLines(const GraphGeometry& g, int speed, int windowWidth);

} // namespace qv2
