/*
 * Shows one automation envelope as a picture and lets the mouse edit it. Bind points the envelope
 * manager straight at the song's points, so edits change the song in place, and WriteBack then
 * stores the new count and selection. Redraw composes the whole picture into an image, which
 * paintEvent copies to the screen with the play line on top. In scale mode the mouse drags a frame
 * instead of points, and the points change only when a double click applies it.
 */
#include "ui/windows/automation/auto_box.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "core/config_colors.h"
#include "core/rounding.h"
#include "core/song_state.h"
#include "core/track_effect_link.h"
#include "ui/main/color_of.h"
#include "ui/main/drawing/indexed_paint.h"
#include "ui/main/widgets/envelope_view.h"
#include "ui/windows/automation/logic/auto_edits.h"
#include "ui/windows/automation/logic/auto_geometry.h"
#include "ui/windows/automation/logic/auto_slots.h"

namespace qv2 {
namespace {

constexpr int HandleSize = 5;

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
s32 RoundedUnit(float v) {
    return static_cast<s32>(RoundHalfEven(v));
}

} // namespace

// The image must have 32-bit pixels, and the manager must already hold the size and ranges, as it
// does after Bind. The loop includes r == rows, which draws the closing line after the last row.
void ComposeEnvelopeBox(QImage& image, EnvelopeManager& m, int rows, int lpb, bool points) {
    image.fill(TableColor(ColBackground));
    // At least 1, because the row number is taken modulo this value. With 4 lines per beat, rows
    // 0, 4, 8 and so on get the beat colour.
    const int beat = std::max(lpb, 1);
    const QRgb line = TableColor(ColLines).rgb();
    const QRgb beatLine = TableColor(ColLines2).rgb();
    const int top = BoxMargin;
    const int bottom = std::min(image.height() - BoxMargin, image.height() - 1);
    // A line per row, written straight into the 32-bit pixels (hundreds of them per redraw).
    for (int r = 0; r <= rows; ++r) {
        const int x = m.ToPixel(r, m.MaxY).x;
        if (x < 0 || x >= image.width()) continue;
        const QRgb c = r % beat == 0 ? beatLine : line;
        for (int y = top; y <= bottom; ++y) reinterpret_cast<QRgb*>(image.scanLine(y))[x] = c;
    }
    if (!points) return;
    QPainter p(&image);
    PaintEnvelope(p, m);
}

AutomationBox::AutomationBox(QWidget* parent) : QWidget(parent) {
    // Qt does not clear the widget before painting, so the composed image has to cover it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(64, 40);
    manager_.Capacity = MaxAutomationPoints;
}

bool AutomationBox::Editable() const {
    const TAutomationEnvelope* e = AutomationEnvelope(AutomationPattern, AutomationTrack, AutomationSlot);
    if (e == nullptr) return false;
    // The effect's parameters are drawn, and edited, only while the track's effect is on.
    if (AutomationSlot < NumEffectParams &&
        (AutomationTrack >= NumMixTracks || TrackEffectEnabled[AutomationTrack] == 0))
        return false;
    const SlotRange r = RangeOf(AutomationPattern, AutomationTrack, AutomationSlot);
    // A range whose two ends are equal leaves no value to choose, so such a slot is not editable.
    return r.min != r.max;
}

// Call this before using the manager, since the pattern, track, slot or widget size may have
// changed since the last time. Without an envelope it returns null and leaves the manager with no
// points.
TAutomationEnvelope* AutomationBox::Bind() {
    const int rows = AutomationRows(AutomationPattern);
    const SlotRange r = RangeOf(AutomationPattern, AutomationTrack, AutomationSlot);
    manager_.MinY = r.min;
    manager_.MaxY = r.max;
    manager_.SetXRange(rows);
    manager_.SetWidth(width());
    manager_.SetHeight(height());
    manager_.SetMinY(r.min);
    manager_.SetMaxY(r.max);
    TAutomationEnvelope* e = AutomationEnvelope(AutomationPattern, AutomationTrack, AutomationSlot);
    // The manager works on the envelope's own array, not on a copy, which relies on both point
    // types having the same layout.
    manager_.Points = e != nullptr ? reinterpret_cast<TEnvelopePoint*>(e->Points) : nullptr;
    manager_.Count = e != nullptr ? static_cast<s32>(e->PointCount) : 0;
    // Another envelope may have fewer points, so a selection past its end is dropped.
    if (selected_ >= manager_.Count) selected_ = -1;
    manager_.Selected = selected_;
    return e;
}

// The points are already in the envelope; what remains is the count, and the selection, which an
// edit may have moved.
void AutomationBox::WriteBack(TAutomationEnvelope& e) {
    e.PointCount = static_cast<u32>(std::clamp(manager_.Count, 0, MaxAutomationPoints));
    selected_ = manager_.Selected;
}

void AutomationBox::Redraw(bool full) {
    // The image follows the widget's size. A widget without area gives a null image, and the
    // redraw stops there.
    if (image_.size() != size()) image_ = QImage(size(), QImage::Format_RGB32);
    if (image_.isNull()) return;
    // Without a block there is no slot to edit.
    if (AutomationData[AutomationPattern % MaxPatterns][AutomationTrack % NumTrackEntries] == nullptr)
        AutomationSlot = NoSlot;
    Bind();
    const bool points = AutomationSlot != NoSlot && Editable();
    // Computes the corners from the manager's current frame, so this has to come before the frame
    // and its handles are drawn.
    if (scaleMode_ && points) manager_.ComputeScaleFrame();
    ComposeEnvelopeBox(image_, manager_, AutomationRows(AutomationPattern), LPB.load(), points);
    if (scaleMode_ && points) {
        QPainter p(&image_);
        PaintScaleFrame(p, manager_);
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.setBrush(QColor(0xC0, 0xC0, 0xC0));
        const auto& c = manager_.FrameCorners;
        // The order matters: DragHandle's cases use these positions as handle numbers. Corners 0
        // to 3 run bottom left, top left, top right, bottom right; 4 to 7 are the middles of the
        // left, top, right and bottom edges.
        const QPoint handles[] = {{c[0].x, c[0].y},
                                  {c[1].x, c[1].y},
                                  {c[2].x, c[2].y},
                                  {c[3].x, c[3].y},
                                  {c[0].x, (c[0].y + c[1].y) / 2},
                                  {(c[1].x + c[2].x) / 2, c[1].y},
                                  {c[2].x, (c[2].y + c[3].y) / 2},
                                  {(c[0].x + c[3].x) / 2, c[0].y}};
        // An outlined rectangle is one pixel larger than the size given, so HandleSize - 1 makes
        // squares of 5 pixels centred on the handle.
        for (const QPoint& h : handles)
            p.drawRect(h.x() - HandleSize / 2, h.y() - HandleSize / 2, HandleSize - 1, HandleSize - 1);
    }
    setCursor(AutomationData[AutomationPattern % MaxPatterns][AutomationTrack % NumTrackEntries] != nullptr
                  ? Qt::CrossCursor
                  : Qt::ArrowCursor);
    // The value is reported on a full redraw only; the edits in this class redraw with false and
    // report it themselves where needed.
    if (full && selected_ >= 0 && manager_.Points != nullptr) onValueShown(manager_.Points[selected_].Y);
    update();
}

// The line is not part of the image, so repainting the old column from the image erases it. Only
// the two columns concerned are repainted, and a negative x hides the line.
void AutomationBox::SetPlayLine(int x) {
    if (x == playX_) return;
    const int old = playX_;
    playX_ = x;
    if (old >= 0) update(old, 0, 1, height());
    if (x >= 0) update(x, 0, 1, height());
}

// Nothing is redrawn here: the manager takes the new selection at the next Bind.
void AutomationBox::Deselect() {
    selected_ = -1;
    dragging_ = false;
}

void AutomationBox::SetSelectedValue(s32 value) {
    TAutomationEnvelope* e = Bind();
    if (e == nullptr || selected_ < 0 || !Editable()) return;
    // The point keeps its row and only the value changes.
    manager_.MoveSelected(manager_.Points[selected_].X, value);
    WriteBack(*e);
    Redraw(false);
    onEdited();
}

bool AutomationBox::EnterScaleMode() {
    TAutomationEnvelope* e = Bind();
    if (e == nullptr || !Editable() || manager_.Count < 2) return false;
    // Finds the lowest and highest value for the frame's edges. Points at rows 0, 8 and 16 with
    // values 10, 40 and 20 give right 16, top 40 and bottom 10.
    s32 low = manager_.Points[0].Y;
    s32 high = low;
    for (s32 i = 0; i < manager_.Count; ++i) {
        low = std::min<s32>(low, manager_.Points[i].Y);
        high = std::max<s32>(high, manager_.Points[i].Y);
    }
    if (low == high) return false; // a flat frame cannot be scaled
    // The members keep the frame as it was on entry, while the manager's copy follows the drag.
    // The double click needs both to map the points.
    frameRight_ = manager_.Points[manager_.Count - 1].X;
    frameTop_ = high;
    frameBottom_ = low;
    manager_.FrameRight = frameRight_;
    manager_.FrameTop = frameTop_;
    manager_.FrameBottom = frameBottom_;
    scaleMode_ = true;
    handle_ = -1;
    Redraw(false);
    return true;
}

// The dragged frame is dropped without being applied, so the points stay as they were.
void AutomationBox::LeaveScaleMode() {
    if (!scaleMode_) return;
    scaleMode_ = false;
    handle_ = -1;
    Redraw(false);
}

void AutomationBox::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect r = event->rect().intersected(image_.rect());
    if (!r.isEmpty()) DrawIndexedImage(p, r.x(), r.y(), image_, r);
    if (playX_ >= 0 && playX_ < image_.width()) {
        // The play line: the column inverted.
        QImage column = image_.copy(playX_, 0, 1, image_.height());
        column.invertPixels();
        DrawIndexedImage(p, playX_, 0, column);
    }
}

void AutomationBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Composes a new image at once, as the old one no longer fits the widget.
    Redraw(false);
}

// Uses the value range held by the manager, so Bind has to come first.
EnvelopeCoords AutomationBox::CoordsAt(QPoint at) const {
    return BoxToEnvelope(at.x(), at.y(), width(), height(), AutomationRows(AutomationPattern), manager_.MinY,
                         manager_.MaxY);
}

void AutomationBox::DragHandle(float row, float value) {
    // The right edge stays at row 1 or beyond, so the frame keeps some width.
    const s32 x = std::max<s32>(RoundedUnit(row), 1);
    const s32 y = RoundedUnit(value);
    switch (handle_) {
    case 0: manager_.FrameBottom = y; break;
    case 1: manager_.FrameTop = y; break;
    case 2:
        manager_.FrameTop = y;
        manager_.FrameRight = x;
        break;
    case 3:
        manager_.FrameBottom = y;
        manager_.FrameRight = x;
        break;
    case 5: manager_.FrameTop = y; break;
    case 6: manager_.FrameRight = x; break;
    case 7: manager_.FrameBottom = y; break;
    default: break; // the left edge stays at row 0
    }
}

void AutomationBox::mousePressEvent(QMouseEvent* event) {
    // Binding first ensures that the hit tests below look at the current envelope and size.
    TAutomationEnvelope* e = Bind();
    if (e == nullptr || !Editable()) return;
    const QPoint at = event->position().toPoint();
    const EnvelopeCoords c = CoordsAt(at);
    if (scaleMode_) {
        if (event->button() == Qt::RightButton) {
            LeaveScaleMode();
        } else if (event->button() == Qt::LeftButton) {
            handle_ = manager_.ScaleHandleAt(static_cast<float>(at.x()), static_cast<float>(at.y()));
        }
        return;
    }
    switch (event->button()) {
    case Qt::LeftButton:
        // A press away from the points gives -1, which clears the selection and starts no drag.
        selected_ = manager_.PointAt(c.row, c.value);
        manager_.Selected = selected_;
        dragging_ = selected_ >= 0;
        if (selected_ >= 0) onValueShown(manager_.Points[selected_].Y);
        break;
    case Qt::RightButton:
        // While the left button holds a point, a right press deletes that point; otherwise it adds
        // one under the mouse.
        if (dragging_ && selected_ >= 0) {
            manager_.DeleteSelected();
            dragging_ = false;
        } else {
            manager_.AddPoint(static_cast<u16>(RoundedUnit(c.row)), static_cast<u16>(RoundedUnit(c.value)));
        }
        WriteBack(*e);
        onEdited();
        break;
    case Qt::MiddleButton: {
        const s32 near = manager_.PointAt(c.row, c.value);
        // No point is near the mouse: nothing changes, and the redraw is skipped.
        if (near < 0) return;
        manager_.Selected = near;
        manager_.DeleteSelected();
        WriteBack(*e);
        dragging_ = false;
        onEdited();
        break;
    }
    default: return;
    }
    Redraw(false);
}

void AutomationBox::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ && handle_ < 0) return;
    TAutomationEnvelope* e = Bind();
    if (e == nullptr || !Editable()) return;
    const QPoint at = event->position().toPoint();
    const EnvelopeCoords c = CoordsAt(at);
    if (scaleMode_) {
        // Only the frame moves here. The points wait for the double click.
        DragHandle(c.row, c.value);
        Redraw(false);
        return;
    }
    if (selected_ < 0) return;
    manager_.MoveSelected(RoundedUnit(c.row), RoundedUnit(c.value));
    // The song already follows the point during the drag, but onEdited waits for the button's
    // release, so a drag reports one edit and not one per mouse move.
    WriteBack(*e);
    onValueShown(manager_.Points[manager_.Selected].Y);
    Redraw(false);
}

void AutomationBox::mouseReleaseEvent(QMouseEvent* /*event*/) {
    if (dragging_) onEdited();
    dragging_ = false;
    handle_ = -1;
}

void AutomationBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!scaleMode_) {
        // Qt sends a double click in place of the second press, so outside scale mode it is
        // handled as a press.
        mousePressEvent(event);
        return;
    }
    // Leaves the Scale tool and maps every point from the frame as it was to the dragged one.
    TAutomationEnvelope* e = Bind();
    scaleMode_ = false;
    handle_ = -1;
    // A dragged frame without height is refused, as all points would fall on one value. Scale mode
    // has ended by then and the points stay unchanged.
    if (e != nullptr && Editable() && manager_.FrameTop != manager_.FrameBottom && manager_.FrameRight > 0) {
        const s32 right = manager_.FrameRight;
        const s32 top = manager_.FrameTop;
        const s32 bottom = manager_.FrameBottom;
        // The old and new right edges come first, then the old bottom and top, then the new ones.
        // With the right edge dragged from 16 to 8, the point at row 16 goes to row 8.
        manager_.Rescale(frameRight_, right, frameBottom_, frameTop_, bottom, top);
        WriteBack(*e);
        onEdited();
    }
    Redraw(false);
}

} // namespace qv2
