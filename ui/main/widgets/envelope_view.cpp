/*
 * Paints an envelope and turns mouse and key events into edits of the owner's EnvelopeManager. The
 * manager holds the points, the selection and the mapping between pixels and units; the view keeps
 * only the drag and frame flags. Each edit goes to the manager first, then onChanged tells the
 * owner, and update() asks for a repaint.
 */
#include "ui/main/widgets/envelope_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

#include "ui/main/color_of.h"

namespace qv2 {

namespace {

QPoint pixelOf(const EnvelopeManager& m, int i) {
    const EnvelopePixel p = m.ToPixel(m.Points[i].X, m.Points[i].Y);
    return {p.x, p.y};
}

} // namespace

void PaintEnvelope(QPainter& painter, const EnvelopeManager& m) {
    if (!m.Points || m.MaxY == m.MinY) return;
    // Keeps the loops inside the array: a Count of 12 with a Capacity of 10 draws 10 points.
    const int count = std::clamp(m.Count, 0, m.Capacity);
    QPolygon line;
    for (int i = 0; i < count; ++i) line << pixelOf(m, i);
    painter.setPen(TableColor(ColText));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(line);
    painter.setPen(TableColor(ColCursor2));
    for (int i = 0; i < count; ++i) {
        painter.setBrush(TableColor(i == m.Selected ? ColCursor2 : ColBackground));
        const QPoint c = pixelOf(m, i);
        // An outlined rectangle comes out one pixel larger than its size, so 3 gives 4 pixels,
        // from c - 2 to c + 1.
        painter.drawRect(c.x() - 2, c.y() - 2, 3, 3);
    }
    painter.setBrush(TableColor(ColBackground));
}

void PaintScaleFrame(QPainter& painter, const EnvelopeManager& m) {
    QPolygon outline;
    for (const EnvelopePixel& p : m.FrameCorners) outline << QPoint(p.x, p.y);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(outline);
}

EnvelopeView::EnvelopeView(EnvelopeManager& manager, QWidget* parent) : QWidget(parent), m_(manager) {
    // Without the focus from a click, the Delete key wouldn't reach keyPressEvent.
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(64, 48);
}

void EnvelopeView::toggleScaleFrame() {
    frameShown_ = !frameShown_;
    m_.ComputeScaleFrame();
    update();
}

void EnvelopeView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), TableColor(ColBackground));
    PaintEnvelope(p, m_);
    if (frameShown_) PaintScaleFrame(p, m_);
}

// The manager's pixel mapping follows the view's size; Qt sends a resize before the first paint,
// so it is set in time.
void EnvelopeView::resizeEvent(QResizeEvent*) {
    m_.SetWidth(width());
    m_.SetHeight(height());
}

void EnvelopeView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const float x = m_.UnitX(at.x()), y = m_.UnitY(at.y());
    const int hit = m_.PointAt(x, y);
    if (event->button() == Qt::RightButton) {
        if (hit >= 0) {
            // DeleteSelected works on the selection, so the point hit must become it first.
            m_.Selected = hit;
            m_.DeleteSelected();
            onChanged();
        }
    } else if (event->button() == Qt::LeftButton) {
        // A new point's units are rounded by adding 0.5 and cutting (3.6 becomes 4), after a clamp
        // to what a u16 holds.
        if (hit >= 0)
            m_.Selected = hit;
        else
            m_.AddPoint(static_cast<u16>(std::clamp<float>(x + 0.5f, 0, 65535)),
                        static_cast<u16>(std::clamp<float>(y + 0.5f, 0, 65535)));
        dragging_ = true;
        onChanged();
    }
    update();
}

void EnvelopeView::mouseMoveEvent(QMouseEvent* event) {
    // Checking the held buttons too stops a drag whose release never reached the view.
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint at = event->position().toPoint();
    m_.MoveSelected(static_cast<s32>(m_.UnitX(at.x()) + 0.5f), static_cast<s32>(m_.UnitY(at.y()) + 0.5f));
    onChanged();
    update();
}

void EnvelopeView::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
}

void EnvelopeView::keyPressEvent(QKeyEvent* event) {
    // Other keys go to the base class, which lets the parent have them.
    if (event->key() != Qt::Key_Delete) return QWidget::keyPressEvent(event);
    m_.DeleteSelected();
    onChanged();
    update();
}

} // namespace qv2
