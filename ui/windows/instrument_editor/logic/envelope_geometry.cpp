/*
 * Converts between envelope points and graph pixels, and lays out the grid lines. Conversions cut
 * towards zero, so a drawn pixel may map back to the value before; MouseX and MouseY correct for
 * that by one pixel.
 */
#include "ui/windows/instrument_editor/logic/envelope_geometry.h"

#include <algorithm>
#include <cmath>

namespace qv2 {

namespace {

// The clamp keeps huge quotients within int, where the cast would otherwise be undefined.
int trunc(double v) {
    return static_cast<int>(std::clamp(std::trunc(v), -1e9, 1e9));
}

} // namespace

float GraphGeometry::sy() const {
    return static_cast<float>(height - 2 * GraphMargin) / static_cast<float>(EnvelopeValueMax);
}

int GraphGeometry::X(int tick) const {
    // With sx = 4 and vx = 10, tick 12 lies at 2 * 4 + 4 = 12.
    return trunc(static_cast<double>(tick - vx) * sx) + GraphMargin;
}

int GraphGeometry::Y(int value) const {
    return height - GraphMargin - trunc(static_cast<double>(value) * sy());
}

int GraphGeometry::TickAt(int x) const {
    // A graph without a scale yet would divide by zero; the first visible tick is returned
    // instead.
    if (sx <= 0.0f) return vx;
    return trunc(static_cast<double>(x - GraphMargin) / sx) + vx;
}

int GraphGeometry::ValueAt(int y) const {
    const float s = sy();
    if (s <= 0.0f) return 0;
    return trunc(static_cast<double>(height - GraphMargin - y) / s);
}

int GraphGeometry::MouseX(int tick) const {
    // The pixel the tick is drawn at maps back to it or to the tick before; the next one is then the first.
    const int x = X(tick);
    // With sx = 2.5 and vx = 0, tick 1 is drawn at 6, which maps back to tick 0; pixel 7 gives
    // tick 1.
    return TickAt(x) >= tick ? x : x + 1;
}

int GraphGeometry::MouseY(int value) const {
    const int y = Y(value);
    return ValueAt(y) >= value ? y : y - 1;
}

int GridStep(int speed, float sx) {
    return std::max(trunc(static_cast<double>(speed) * sx), 1);
}

std::vector<int> GridLines(const GraphGeometry& g, int speed, int windowWidth) {
    const int s = GridStep(speed, g.sx);
    // With speed 6, sx 4 and vx 10 the step is 24 and 40 % 24 = 16, so the offset is 8 and the
    // first line falls at 12, which is tick 12.
    int offset = s - trunc(static_cast<double>(g.vx) * g.sx) % s;
    if (offset == s) offset = 0;
    std::vector<int> lines;
    const int count = std::max((windowWidth - 2 * GraphMargin) / s, 0);
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        lines.push_back(trunc(static_cast<double>(i) * g.sx * speed) + offset + GraphMargin);
    return lines;
}

} // namespace qv2
