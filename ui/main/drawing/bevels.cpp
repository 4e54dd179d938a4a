#include "ui/main/drawing/bevels.h"

namespace qv2 {

namespace {

// The four colours of a bevel, outer and inner line of the top-left and the bottom-right edges.
struct BevelColors {
    QPalette::ColorRole outerTopLeft, innerTopLeft, innerBottomRight, outerBottomRight;
};

constexpr BevelColors Sunken{QPalette::Dark, QPalette::Shadow, QPalette::Light, QPalette::Midlight};
constexpr BevelColors Raised{QPalette::Light, QPalette::Midlight, QPalette::Dark, QPalette::Shadow};
// The raised bevel with top-left and bottom-right exchanged.
constexpr BevelColors Pressed{QPalette::Shadow, QPalette::Dark, QPalette::Midlight, QPalette::Light};

void run(QPainter& p, int x, int y, int w, int h, const QColor& c) {
    if (w > 0 && h > 0) p.fillRect(x, y, w, h, c);
}

// One line of a bevel around (x0, y0) .. (x1, y1), as the three-point polylines draw it: the top-left edge
// from the bottom-left corner up, then right to one short of the top-right corner; the bottom-right edge
// from the bottom-left corner right to one short of the bottom-right corner, then up to the top.
void topLeft(QPainter& p, int x0, int y0, int x1, int y1, const QColor& c) {
    run(p, x0, y0, 1, y1 - y0 + 1, c); // left column, bottom to top
    run(p, x0, y0, x1 - x0, 1, c);     // top row, without its last pixel
}
void bottomRight(QPainter& p, int x0, int y0, int x1, int y1, const QColor& c) {
    run(p, x0, y1, x1 - x0, 1, c);     // bottom row, without its last pixel
    run(p, x1, y0, 1, y1 - y0 + 1, c); // right column, bottom to top
}

void bevel(QPainter& p, const QPalette& pal, int x, int y, int w, int h, const BevelColors& colors) {
    const int x1 = x + w - 1, y1 = y + h - 1;
    topLeft(p, x, y, x1, y1, pal.color(colors.outerTopLeft));
    bottomRight(p, x, y, x1, y1, pal.color(colors.outerBottomRight));
    topLeft(p, x + 1, y + 1, x1 - 1, y1 - 1, pal.color(colors.innerTopLeft));
    bottomRight(p, x + 1, y + 1, x1 - 1, y1 - 1, pal.color(colors.innerBottomRight));
}

} // namespace

void DrawSunkenFrame(QPainter& p, const QPalette& pal, int w, int h) {
    bevel(p, pal, 0, 0, w, h, Sunken);
}

void DrawRaisedFrame(QPainter& p, const QPalette& pal, int w, int h) {
    bevel(p, pal, 0, 0, w, h, Raised);
}

void DrawFrameAt(QPainter& p, const QPalette& pal, int x, int y, int w, int h) {
    bevel(p, pal, x + 1, y, w, h, Sunken);
}

void DrawRaisedButtonAt(QPainter& p, const QPalette& pal, int x, int y, int w, int h) {
    run(p, x + 1, y, w, h, pal.color(QPalette::Button));
    bevel(p, pal, x + 1, y, w, h, Raised);
}

void DrawSunkenButtonAt(QPainter& p, const QPalette& pal, int x, int y, int w, int h) {
    run(p, x + 1, y, w, h, pal.color(QPalette::Button));
    bevel(p, pal, x + 1, y, w, h, Pressed);
}

} // namespace qv2
