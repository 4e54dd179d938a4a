// The drawing of an envelope edited by an EnvelopeManager, and a reusable view that edits one: a click
// selects the nearest point or adds one, a drag moves the selection, Delete or a right click removes it.
// The Scale tool's frame is an overlay painted over the envelope; toggling it twice hides it again.
#pragma once

#include <QWidget>

#include <functional>

#include "core/envelope_manager.h"

class QPainter;

namespace qv2 {

// The polyline in colour 0 (text), 4 x 4 squares outlined in colour 2, filled 2 when selected else 8.
void PaintEnvelope(QPainter& painter, const EnvelopeManager& manager);
// The Scale tool's frame (grey) from the manager's frame corners.
void PaintScaleFrame(QPainter& painter, const EnvelopeManager& manager);

class EnvelopeView : public QWidget {
public:
    // The view edits the owner's manager (its array, count and ranges are the owner's).
    explicit EnvelopeView(EnvelopeManager& manager, QWidget* parent = nullptr);

    // Shows or hides the Scale tool's frame, as drawing it a second time would.
    void toggleScaleFrame();
    bool scaleFrameShown() const { return frameShown_; }
    // Called after every edit (owners rebuild their tables).
    std::function<void()> onChanged = [] {};

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    EnvelopeManager& m_;
    bool frameShown_ = false;
    bool dragging_ = false;
};

} // namespace qv2
