// The instrument editor's envelope graph over an EnvelopeManager (16 points, 324 ticks, values 0..64):
// composed off screen (background, grid every Speed ticks, centre line, filled area, points, sustain and
// loop lines, the Scale tool's frame) with the play lines as an inverting overlay painted over it, so that
// the live display never composes the graph again. The mouse edits the points: a left press selects, a right
// press inserts, a right press while the left is held deletes the selection, a middle press deletes the point
// under the mouse, a drag moves the selection (or scrolls a zoomed view); with the Scale tool the left
// button drags the frame's handles, a double click applies it and a right click cancels it.
#pragma once

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>

#include "core/envelope_manager.h"
#include "ui/windows/instrument_editor/logic/envelope_geometry.h"
#include "ui/windows/instrument_editor/logic/live_display.h"

namespace qv2 {

class EnvelopeGraph final : public QWidget {
public:
    // The whole 324 ticks at 1.5 pixels a tick, the values at 4 pixels a unit.
    static constexpr int GraphWidth = 494;
    static constexpr int GraphHeight = 264;
    static constexpr float ZoomedScale = 4.0f;

    explicit EnvelopeGraph(QWidget* parent);

    EnvelopeManager& Manager() { return m_; }
    const EnvelopeManager& Manager() const { return m_; }
    GraphGeometry Geometry() const;

    // The envelope edited in place and its type (0 volume .. 3 filter); nullptr shows none.
    void ShowEnvelope(TEnvelope* envelope, int type);
    // Composes the graph; fill 0 leaves out the filled area (while a point is dragged).
    void Draw(int fill);
    // The x axis: the whole range fitted (false) or 4 pixels a tick (true).
    void SetZoom(bool zoomed);
    bool Zoomed() const { return !m_.AutoScaleX; }

    // The Scale tool: false when it cannot start (fewer than 2 points, or all at one value).
    bool StartScale();
    bool ScaleActive() const { return scaling_; }
    // Ends the tool without change, as a right click does.
    void CancelScale() {
        if (scaling_) endScale(false);
    }

    // The play lines at these ticks; only the overlay is repainted.
    void SetPlayLines(const u16* ticks, int count);
    int PlayLineCount() const { return lineCount_; }
    // The composed graph without the overlay (tests, screenshots).
    const QImage& Composed() const { return image_; }

    // What the editor does around the edits.
    struct Hooks {
        std::function<void()> pressed;                    // any press: the focus leaves the edits
        std::function<void(int index)> inserted;          // a point was inserted at index
        std::function<void(int index)> deleted;           // the point at index was deleted
        std::function<void()> released;                   // the button went up over a selected point
        std::function<void()> scaled;                     // the Scale tool was applied
        std::function<void(int tick, int value)> pointer; // the tick and value the labels show
        std::function<int()> windowWidth;                 // the grid runs over the window's outer width
        std::function<bool()> zoomBox;                    // the Zoom box, which the Scale tool gives back
    };
    Hooks hooks;
    // The tick under the mouse less the view's first tick, at the last mouse event.
    int LastDragX = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void pointAt(const QPoint& at, int& tick, int& value) const;
    void editPress(Qt::MouseButton button, Qt::MouseButtons buttons, const QPoint& at, int tick, int value);
    void deleteSelected();
    void dragHandle(int tick, int value);
    void endScale(bool apply);
    void setCursorFor(const QPoint& at);
    QRect playLineRect(int x) const;

    EnvelopeManager m_;
    TEnvelope* env_ = nullptr;
    int type_ = 0;
    QImage image_;
    bool scaling_ = false;
    int handle_ = -1;
    s32 startRight_ = 0;
    s32 startTop_ = 0;
    s32 startBottom_ = 0;
    std::array<int, MaxPlayLines> lines_{};
    int lineCount_ = 0;
};

} // namespace qv2
