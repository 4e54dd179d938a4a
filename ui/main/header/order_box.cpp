/*
 * Keeps the box's pixels in an indexed image of the widget's own size. Callers write them through
 * view(), clear() and blankCell(), and paintEvent copies the image out and draws the frame on top.
 * Writing pixels repaints nothing, so the caller ends with update(); applyColorTable() calls it
 * itself.
 */
#include "ui/main/header/order_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/main/drawing/bevels.h"
#include "ui/main/drawing/display_palette.h"
#include "ui/main/drawing/indexed_paint.h"
#include "ui/main/glyphs/font_loader.h"

namespace qv2 {

OrderBox::OrderBox(QWidget* parent, int width, int rows)
    : QWidget(parent), image_(MakeIndexedImage(width, rows * GlyphHeight + 4)) {
    setFixedSize(image_.size());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

IndexedView OrderBox::view() {
    return ViewOf(image_);
}

void OrderBox::clear() {
    image_.fill(0);
}

// Clipped at the right and bottom edges only: x and y must not be negative.
void OrderBox::blankCell(int x, int y) {
    for (int r = 0; r < GlyphHeight && y + r < image_.height(); ++r) {
        uchar* line = image_.scanLine(y + r);
        for (int c = x; c < x + 16 && c < image_.width(); ++c) line[c] = 0;
    }
}

void OrderBox::applyColorTable() {
    ApplyDisplayColorTable(image_);
    update();
}

void OrderBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DrawIndexedImage(p, 0, 0, image_);
    DrawSunkenFrame(p, palette(), width(), height());
}

void OrderBox::mousePressEvent(QMouseEvent* event) {
    emit pressed(static_cast<int>(event->position().y()), event->button(), event->globalPosition().toPoint());
}

} // namespace qv2
