// One box of the order list: an 8-bit image in the display colours, framed by a sunken bevel, showing order
// positions or their patterns in the pattern font (rows of 12 pixels from y 2).
#pragma once

#include <QImage>
#include <QWidget>

#include "ui/main/glyphs/glyph_blit.h"

namespace qv2 {

class OrderBox final : public QWidget {
    Q_OBJECT
public:
    OrderBox(QWidget* parent, int width, int rows);

    // The box's pixels (colour 8 is index 0); write them, then update().
    IndexedView view();
    void clear();
    // A blank 16 × 12 cell at (x, y).
    void blankCell(int x, int y);
    const QImage& image() const { return image_; }
    // After a palette rebuild.
    void applyColorTable();

signals:
    void pressed(int y, Qt::MouseButton button, QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage image_;
};

} // namespace qv2
