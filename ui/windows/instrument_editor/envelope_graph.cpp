/*
 * Composes one envelope's graph in an off-screen image and turns mouse input into point edits,
 * scrolling and scaling. ShowEnvelope aims m_ at the envelope's own points, Draw paints image_,
 * and paintEvent copies that image and adds the play lines, so moving lines need no new
 * composition. Outside scale mode the mouse selects, adds, moves and deletes points. From
 * StartScale to endScale it drags a frame instead, and the points change only if the result is
 * applied. Optional hooks tell the owner about presses, edits and the pointer's position.
 */
#include "ui/windows/instrument_editor/envelope_graph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

#include "core/song_state.h"
#include "ui/main/color_of.h"
#include "ui/main/drawing/bevels.h"
#include "ui/main/widgets/envelope_view.h"

namespace qv2 {

namespace {

constexpr int Border = 2;
constexpr int LastTick = EnvelopeTicks - 1;
// The value at which panning and pitch envelopes have their base line; the other types are filled
// from 0.
constexpr int Centre = 32;
constexpr TColor SustainColour = 0xFFFF00;
constexpr TColor LoopColour = 0xFF8000;

// Scale tool handles (EnvelopeManager::ScaleHandleAt).
enum Handle : int {
    BottomLeft = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomRight = 3,
    LeftEdge = 4,
    TopEdge = 5,
    RightEdge = 6,
    BottomEdge = 7
};

bool centred(int type) {
    return type == EnvPanning || type == EnvPitch;
}

// The cursor shows what dragHandle can move. The frame's left side is fixed, so the two left
// corners move only up or down, and the left edge, like no handle at all, keeps the arrow.
Qt::CursorShape handleCursor(int handle) {
    switch (handle) {
    case BottomLeft:
    case TopLeft:
    case TopEdge:
    case BottomEdge: return Qt::SizeVerCursor;
    case TopRight: return Qt::SizeBDiagCursor;
    case BottomRight: return Qt::SizeFDiagCursor;
    case RightEdge: return Qt::SizeHorCursor;
    default: return Qt::ArrowCursor;
    }
}

void dottedLine(QPainter& p, TColor colour, int x, int height) {
    p.setPen(QPen(QColorOf(colour), 1, Qt::DotLine));
    p.drawLine(x, 0, x, height - 1);
}

} // namespace

EnvelopeGraph::EnvelopeGraph(QWidget* parent)
    : QWidget(parent), image_(GraphWidth, GraphHeight, QImage::Format_RGB32) {
    setFixedSize(GraphWidth, GraphHeight);
    setObjectName(QStringLiteral("envp"));
    setFocusPolicy(Qt::NoFocus); // the editor keys reach the window while the mouse edits
    // Without tracking, Qt sends moves only while a button is held, and the cursor shape and the
    // pointer hook would not follow a free mouse.
    setMouseTracking(true);
    m_.Capacity = MaxEnvelopePoints;
    m_.SetMinY(0);
    m_.SetMaxY(EnvelopeValueMax);
    m_.SetXRange(EnvelopeTicks);
    m_.SetWidth(GraphWidth);
    m_.SetHeight(GraphHeight);
    m_.FixedScaleX = ZoomedScale;
    m_.FixedScaleY = static_cast<float>(GraphHeight) / EnvelopeValueMax;
    // A new QImage has undefined pixels, so it is filled in case a paint comes before the first
    // Draw.
    image_.fill(TableColor(ColBackground));
}

GraphGeometry EnvelopeGraph::Geometry() const {
    return {GraphWidth, GraphHeight, m_.ScaleX, m_.ScrollX};
}

// Borrows the envelope, which must stay alive while it is shown; null empties the graph. A
// selection past the new count is cleared. The image is not composed again here, so a Draw has to
// follow for the change to be seen.
void EnvelopeGraph::ShowEnvelope(TEnvelope* envelope, int type) {
    env_ = envelope;
    type_ = type;
    m_.Points = envelope != nullptr ? envelope->Points : nullptr;
    m_.Count = envelope != nullptr ? std::min<int>(envelope->PointCount, MaxEnvelopePoints) : 0;
    if (m_.Selected >= m_.Count) m_.Selected = -1;
}

void EnvelopeGraph::Draw(int fill) {
    // Points and count are read afresh because the envelope can change outside this widget. It
    // also means that an added or deleted point shows only if PointCount has been updated by now.
    if (env_ != nullptr) {
        m_.Points = env_->Points;
        m_.Count = std::min<int>(env_->PointCount, MaxEnvelopePoints);
    }
    // If the last point went away, the selection moves to the new last one: with 4 selected and 4
    // points left it becomes 3. With no points it becomes -1, meaning none.
    if (m_.Selected >= m_.Count) m_.Selected = m_.Count - 1;
    const GraphGeometry g = Geometry();
    QPainter p(&image_);
    DrawSunkenFrame(p, palette(), GraphWidth, GraphHeight);
    p.setClipRect(rect().adjusted(Border, Border, -Border, -Border));
    p.fillRect(rect(), TableColor(ColBackground));
    p.setPen(TableColor(ColLines));
    const int windowWidth = hooks.windowWidth ? hooks.windowWidth() : GraphWidth;
    // A Speed of 0 is taken as 1, so the grid never gets a zero step.
    for (int x : GridLines(g, std::max<int>(Speed.load(), 1), windowWidth))
        p.drawLine(x, GraphMargin, x, GraphHeight - GraphMargin);
    const int base = g.Y(centred(type_) ? Centre : 0);
    if (centred(type_)) {
        p.setPen(TableColor(ColSelection));
        p.drawLine(0, base, GraphWidth, base);
    }
    if (env_ == nullptr) {
        update();
        return;
    }
    QPolygon line;
    for (int i = 0; i < m_.Count; ++i) line << QPoint(g.X(m_.Points[i].X), g.Y(m_.Points[i].Y));
    if (fill != 0 && m_.Count > 0) {
        // Two points on the base line, one at the left margin and one under the last point, close
        // the curve into an area that can be filled.
        QPolygon area = line;
        area.prepend(QPoint(GraphMargin, base));
        area << QPoint(line.last().x(), base);
        p.setPen(TableColor(ColSelection));
        p.setBrush(TableColor(ColSelection));
        p.drawPolygon(area);
    }
    p.setPen(TableColor(ColText));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
    p.setPen(TableColor(ColCursor2));
    // The point boxes come after the fill and the curve so that neither covers them; the selected
    // one is filled in the cursor colour.
    for (int i = 0; i < m_.Count; ++i) {
        p.setBrush(TableColor(i == m_.Selected ? ColCursor2 : ColBackground));
        p.drawRect(line[i].x() - 2, line[i].y() - 2, 3, 3);
    }
    // The sustain and loop indexes may lie past the last point and are then drawn at it. Each call
    // is guarded by Count > 0, because std::clamp with an upper bound of -1 would be undefined.
    const auto pointX = [&](int index) { return line[std::clamp(index, 0, m_.Count - 1)].x(); };
    if (m_.Count > 0 && (env_->Flags & EnvSustain) != 0)
        dottedLine(p, SustainColour, pointX(env_->SustainPoint), GraphHeight);
    if (m_.Count > 0 && (env_->Flags & EnvLoop) != 0) {
        dottedLine(p, LoopColour, pointX(env_->LoopStart), GraphHeight);
        dottedLine(p, LoopColour, pointX(env_->LoopEnd), GraphHeight);
    }
    if (scaling_) {
        m_.ComputeScaleFrame();
        PaintScaleFrame(p, m_);
    }
    update();
}

// Zoomed means the fixed horizontal scale set in the constructor; otherwise m_ chooses the scale
// itself.
void EnvelopeGraph::SetZoom(bool zoomed) {
    m_.SetAutoScaleX(!zoomed);
}

// Enters scale mode, or returns false if there is no envelope, fewer than two points, or all
// points have the same value, since a flat curve has no height to scale from. The start values
// keep the original box while the Frame values follow the mouse; endScale needs both. Automatic
// scale is switched on for the duration of the mode.
bool EnvelopeGraph::StartScale() {
    if (env_ == nullptr || m_.Count < 2) return false;
    const auto [low, high] =
        std::minmax_element(m_.Points, m_.Points + m_.Count,
                            [](const TEnvelopePoint& a, const TEnvelopePoint& b) { return a.Y < b.Y; });
    if (low->Y == high->Y) return false;
    // At least 1, so that the box has a width even if the last point is at tick 0.
    m_.FrameRight = startRight_ = std::max<s32>(m_.Points[m_.Count - 1].X, 1);
    m_.FrameTop = startTop_ = high->Y;
    m_.FrameBottom = startBottom_ = low->Y;
    scaling_ = true;
    handle_ = -1;
    m_.SetAutoScaleX(true);
    Draw(1);
    return true;
}

// Dragging changes only the frame, so cancelling has no points to restore. The mode is left before
// Draw, which would otherwise paint the frame again, and the zoom returns to what the owner's box
// says because StartScale had overridden it.
void EnvelopeGraph::endScale(bool apply) {
    if (apply) m_.Rescale(startRight_, m_.FrameRight, startBottom_, startTop_, m_.FrameBottom, m_.FrameTop);
    scaling_ = false;
    handle_ = -1;
    SetZoom(hooks.zoomBox && hooks.zoomBox());
    if (apply && hooks.scaled) hooks.scaled();
    Draw(1);
}

// Takes the play positions in ticks but compares them as pixels, so a step that stays within the
// same pixel column causes no repaint.
void EnvelopeGraph::SetPlayLines(const u16* ticks, int count) {
    const GraphGeometry g = Geometry();
    const int n = std::clamp(count, 0, MaxPlayLines);
    bool same = n == lineCount_;
    int left = GraphWidth, right = -1;
    const auto span = [&](int x) {
        left = std::min(left, x);
        right = std::max(right, x);
    };
    // The old lines enter the span before they are overwritten below, otherwise they would stay on
    // screen. A line going from x = 40 to 43 repaints columns 40 to 43.
    for (int i = 0; i < lineCount_; ++i) span(lines_[static_cast<std::size_t>(i)]);
    for (int i = 0; i < n; ++i) {
        const int x = g.X(ticks[i]);
        same = same && lines_[static_cast<std::size_t>(i)] == x;
        lines_[static_cast<std::size_t>(i)] = x;
        span(x);
    }
    lineCount_ = n;
    // One repaint over the span of the old and new lines: the composed graph is blitted, not drawn again.
    if (!same && right >= left) update(playLineRect(left).united(playLineRect(right)));
}

QRect EnvelopeGraph::playLineRect(int x) const {
    return {x, GraphMargin, 1, GraphHeight - 2 * GraphMargin};
}

void EnvelopeGraph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, image_);
    if (lineCount_ == 0) return;
    p.setClipRect(rect().adjusted(Border, Border, -Border, -Border));
    // This mode inverts the pixels already there, whatever the fill colour, so the line stands out
    // from both background and fill. image_ is left untouched, and copying it again removes the
    // line.
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    for (int i = 0; i < lineCount_; ++i)
        p.fillRect(playLineRect(lines_[static_cast<std::size_t>(i)]), Qt::white);
}

// The results are not limited to the graph: a press rejects values out of range, a move clamps
// them.
void EnvelopeGraph::pointAt(const QPoint& at, int& tick, int& value) const {
    const GraphGeometry g = Geometry();
    tick = g.TickAt(at.x());
    value = g.ValueAt(at.y());
}

void EnvelopeGraph::mousePressEvent(QMouseEvent* event) {
    // Runs before the range check, so the owner hears of a press on the margin too.
    if (hooks.pressed) hooks.pressed();
    const QPoint at = event->position().toPoint();
    int tick = 0, value = 0;
    pointAt(at, tick, value);
    LastDragX = tick - m_.ScrollX;
    if (tick < 0 || tick >= EnvelopeTicks || value < 0 || value > EnvelopeValueMax || env_ == nullptr) return;
    if (scaling_) {
        if (event->button() == Qt::LeftButton)
            handle_ = m_.ScaleHandleAt(static_cast<float>(at.x()), static_cast<float>(at.y()));
        else if (event->button() == Qt::RightButton)
            endScale(false);
        // In scale mode a press only picks a handle or cancels; it never edits points.
        return;
    }
    editPress(event->button(), event->buttons(), at, tick, value);
    Draw(1);
}

// Left selects the point under the mouse, or clears the selection if there is none. Right adds a
// point, right with left held deletes the selected one, and middle deletes the point it hits. The
// test for both buttons must come before the one for right alone, which would also match.
void EnvelopeGraph::editPress(Qt::MouseButton button, Qt::MouseButtons buttons, const QPoint& at, int tick,
                              int value) {
    const int hit = m_.PointAt(m_.UnitX(at.x()), m_.UnitY(at.y()));
    if (button == Qt::LeftButton) {
        m_.Selected = hit;
    } else if (button == Qt::RightButton && buttons == (Qt::LeftButton | Qt::RightButton)) {
        deleteSelected();
    } else if (button == Qt::RightButton) {
        const int before = m_.Count;
        // A count that did not grow means no point was added, and the owner is not told.
        if (m_.AddPoint(static_cast<u16>(tick), static_cast<u16>(value)) > before && hooks.inserted)
            hooks.inserted(m_.Selected);
    } else if (button == Qt::MiddleButton && hit >= 0) {
        m_.Selected = hit;
        deleteSelected();
    }
}

void EnvelopeGraph::deleteSelected() {
    // Read before the deletion, which may change Selected; the hook needs the index the point had.
    const int index = m_.Selected;
    if (index < 0 || index >= m_.Count) return;
    m_.DeleteSelected();
    if (hooks.deleted) hooks.deleted(index);
}

void EnvelopeGraph::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    int tick = 0, value = 0;
    pointAt(at, tick, value);
    // Clamping lets a drag go on outside the widget, with the point held at the nearest limit.
    tick = std::clamp(tick, 0, LastTick);
    value = std::clamp(value, 0, EnvelopeValueMax);
    // The comparison is exact, so nothing is dragged while a second button is also down.
    if (event->buttons() == Qt::LeftButton && env_ != nullptr) {
        if (scaling_) {
            if (handle_ >= 0) dragHandle(tick, value);
        } else if (m_.Selected >= 0) {
            m_.MoveSelected(tick, value);
            // The fill is left out while a point moves; mouseReleaseEvent draws it again.
            Draw(0);
        } else if (Zoomed()) {
            const int dx = (tick - m_.ScrollX) - LastDragX;
            if (dx != 0) {
                m_.Scroll(static_cast<s16>(dx), 0);
                Draw(1);
            }
        }
    }
    LastDragX = tick - m_.ScrollX;
    setCursorFor(at);
    if (!hooks.pointer) return;
    // A selected point's own position is reported in preference to the mouse's, so the owner can
    // show where a dragged point really is.
    if (m_.Selected >= 0 && m_.Selected < m_.Count)
        hooks.pointer(m_.Points[m_.Selected].X, m_.Points[m_.Selected].Y);
    else
        hooks.pointer(tick, value);
}

// Corners move two sides at once: the top right one dragged to tick 40, value 50 sets FrameRight
// to 40 and FrameTop to 50. No handle moves the left side, and FrameRight stays at 1 or more so
// the frame keeps a width.
void EnvelopeGraph::dragHandle(int tick, int value) {
    const bool moveBottom = handle_ == BottomLeft || handle_ == BottomEdge || handle_ == BottomRight;
    const bool moveTop = handle_ == TopLeft || handle_ == TopEdge || handle_ == TopRight;
    const bool moveRight = handle_ == TopRight || handle_ == BottomRight || handle_ == RightEdge;
    if (moveBottom) m_.FrameBottom = value;
    if (moveTop) m_.FrameTop = value;
    if (moveRight) m_.FrameRight = std::max(tick, 1);
    Draw(1);
}

void EnvelopeGraph::setCursorFor(const QPoint& at) {
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (scaling_)
        shape = handleCursor(m_.ScaleHandleAt(static_cast<float>(at.x()), static_cast<float>(at.y())));
    else if (env_ != nullptr && m_.PointAt(m_.UnitX(at.x()), m_.UnitY(at.y())) >= 0)
        shape = Qt::CrossCursor;
    if (cursor().shape() != shape) setCursor(shape);
}

void EnvelopeGraph::mouseReleaseEvent(QMouseEvent*) {
    // Letting go ends the drag of a handle but not scale mode, which lasts until a right press or
    // a left double click.
    handle_ = -1;
    if (scaling_ || m_.Selected < 0) return;
    if (hooks.released) hooks.released();
    Draw(1);
}

void EnvelopeGraph::mouseDoubleClickEvent(QMouseEvent* event) {
    if (scaling_ && event->button() == Qt::LeftButton) {
        endScale(true);
        return;
    }
    // Qt sends a double click in place of the second press, so it is passed on; otherwise every
    // second click of a quick series would be lost.
    mousePressEvent(event);
}

} // namespace qv2
