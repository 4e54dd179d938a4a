#include "ui/windows/sample_editor/wave_painting.h"

#include <QPolygon>

namespace qv2 {

namespace {

constexpr int Button = 16;

// A 16 × 16 button: raised (light top-left, shadows bottom-right) or pressed (the other way round).
void paintButton(QPainter& p, const QPalette& pal, int x, int y, bool pressed) {
    p.fillRect(x, y, Button, Button, pal.color(QPalette::Button));
    const QColor topLeft = pressed ? pal.color(QPalette::Dark) : pal.color(QPalette::Light);
    const QColor bottomRight = pressed ? pal.color(QPalette::Light) : pal.color(QPalette::Shadow);
    const QColor inner = pressed ? pal.color(QPalette::Shadow) : pal.color(QPalette::Dark);
    p.setPen(topLeft);
    p.drawLine(x, y, x + Button - 2, y);
    p.drawLine(x, y, x, y + Button - 2);
    p.setPen(bottomRight);
    p.drawLine(x, y + Button - 1, x + Button - 1, y + Button - 1);
    p.drawLine(x + Button - 1, y, x + Button - 1, y + Button - 1);
    p.setPen(inner);
    p.drawLine(x + 1, y + Button - 2, x + Button - 2, y + Button - 2);
    p.drawLine(x + Button - 2, y + 1, x + Button - 2, y + Button - 2);
}

// A small triangle in the button-text colour around (cx, cy), pointing right or left, `half` rows above and
// below.
void paintTriangle(QPainter& p, const QPalette& pal, int cx, int cy, bool right, int half) {
    const int d = right ? 2 : -2;
    QPolygon triangle;
    triangle << QPoint(cx - d, cy - half) << QPoint(cx + d, cy) << QPoint(cx - d, cy + half);
    p.setPen(Qt::NoPen);
    p.setBrush(pal.color(QPalette::ButtonText));
    p.drawPolygon(triangle);
    p.setBrush(Qt::NoBrush);
}

// The arrow of a scroll button, moved a pixel right and down when pressed.
void paintArrow(QPainter& p, const QPalette& pal, int x, int y, bool right, bool pressed) {
    const int shift = pressed ? 1 : 0;
    paintTriangle(p, pal, x + 7 + shift, y + 7 + shift, right, 4);
}

} // namespace

void PaintScrollBar(QPainter& p, const QPalette& palette, const ScrollBarLook& look) {
    const int right = look.width - Button;
    p.fillRect(Button, look.top, std::max(right - Button, 0), Button, look.track);
    if (look.thumb.width > 0)
        p.fillRect(look.thumb.left, look.top + 1, look.thumb.width, Button - 2, look.thumbFill);
    paintButton(p, palette, 0, look.top, look.leftPressed);
    paintArrow(p, palette, 0, look.top, false, look.leftPressed);
    paintButton(p, palette, right, look.top, look.rightPressed);
    paintArrow(p, palette, right, look.top, true, look.rightPressed);
}

void PaintLoopMarker(QPainter& p, const QPalette& palette, int x, int top, bool loopStart) {
    // A tab 11 wide and 10 high, its point 5 rows long on the line.
    const int left = x - 5;
    const int rightEdge = x + 5;
    QPolygon tab;
    if (loopStart) {
        tab << QPoint(left, top) << QPoint(rightEdge, top) << QPoint(rightEdge, top + 9)
            << QPoint(x, top + 14) << QPoint(left, top + 9);
    } else {
        const int bottom = top + LoopMarkerSize - 1;
        tab << QPoint(left, bottom) << QPoint(rightEdge, bottom) << QPoint(rightEdge, bottom - 9)
            << QPoint(x, bottom - 14) << QPoint(left, bottom - 9);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(palette.color(QPalette::Shadow));
    p.setBrush(palette.color(QPalette::Button));
    p.drawPolygon(tab);
    // The lit edge, and inside a small triangle pointing into the loop: right at the start, left at the end.
    p.setPen(palette.color(QPalette::Light));
    const int edgeTop = loopStart ? top + 1 : top + LoopMarkerSize - 9;
    p.drawLine(left + 1, edgeTop, left + 1, edgeTop + 7);
    paintTriangle(p, palette, x, loopStart ? top + 4 : top + LoopMarkerSize - 5, loopStart, 3);
}

} // namespace qv2
