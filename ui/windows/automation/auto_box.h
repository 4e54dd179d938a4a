// The automation window's envelope box: the edited envelope of (AutomationPattern, AutomationTrack,
// AutomationSlot) composed into a back image (colour 8, a line per row, beat lines every LPB rows, the
// points), edited with the mouse (left drags, right adds or deletes the dragged point, middle deletes), the
// Scale tool's frame, and the play line as an overlay. The block is looked up at every event: no pointer is
// kept between them.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "core/envelope_manager.h"
#include "core/song_types.h"
#include "ui/windows/automation/logic/auto_geometry.h"

namespace qv2 {

// Composes the box: background, row lines, and (when `points`) the envelope of the manager.
void ComposeEnvelopeBox(QImage& image, EnvelopeManager& manager, int rows, int lpb, bool points);

class AutomationBox final : public QWidget {
public:
    explicit AutomationBox(QWidget* parent);

    // Everything drawn again from the song (full: the selected point's value shown too).
    void Redraw(bool full);
    // The play line at x, or none (-1); only its old and new columns are repainted.
    void SetPlayLine(int x);
    int PlayLine() const { return playX_; }

    // The selected point: -1 none.
    int Selected() const { return selected_; }
    void Deselect();
    // The selected point takes a value (the value edit).
    void SetSelectedValue(s32 value);

    bool ScaleMode() const { return scaleMode_; }
    // Enters the Scale tool (2 or more points and a frame that is not flat); false when refused.
    bool EnterScaleMode();
    void LeaveScaleMode();

    // Tells the owner what the edits did: a value to show, an edit done (the list's bold entries follow).
    std::function<void(s32)> onValueShown = [](s32) {};
    std::function<void()> onEdited = [] {};

    // The envelope and the editor as the events see them (tests).
    bool Editable() const;
    const EnvelopeManager& Manager() const { return manager_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Binds the manager to the current envelope (nil when there is none to edit).
    TAutomationEnvelope* Bind();
    void WriteBack(TAutomationEnvelope& e);
    void DragHandle(float row, float value);
    EnvelopeCoords CoordsAt(QPoint at) const; // the mouse in envelope units (after Bind)

    EnvelopeManager manager_;
    QImage image_;
    int playX_ = -1;
    int selected_ = -1;
    bool dragging_ = false;
    bool scaleMode_ = false;
    int handle_ = -1;
    // The Scale tool's frame when it was entered (its right, top and bottom in envelope units).
    s32 frameRight_ = 0;
    s32 frameTop_ = 0;
    s32 frameBottom_ = 0;
};

} // namespace qv2
