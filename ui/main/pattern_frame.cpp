/*
 * Provides a separate window that holds the pattern pane above a row of three status labels. Hold
 * takes the pane over, and LayOut fits it and the labels to the window at each resize. Moves and
 * resizes are written to WindowPositions, from which Place restores the window.
 */
#include "ui/main/pattern_frame.h"

#include <QScreen>
#include <algorithm>

#include "core/config_state.h"
#include "ui/main/pattern_pane.h"

namespace qv2 {
namespace {

constexpr int StatusHeight = 20;
// Octave, step, and the column name up to the right edge.
constexpr int PanelWidths[2] = {80, 64};
constexpr int GridTopInFrame = 6;

} // namespace

PatternFrame::PatternFrame(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window) {
    setObjectName("PatternForm");
    if (TopWindows[WinPatterns] != 0) setWindowFlag(Qt::WindowStaysOnTopHint, true);
    for (int i = 0; i < 3; ++i) {
        auto panel = std::make_unique<QLabel>(this);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels_[i] = panel.release(); // owned by the frame
    }
    ShowPattern(0);
}

void PatternFrame::Hold(PatternPane& pane) {
    pane_ = &pane;
    pane.setParent(this);
    LayOut();
    // setParent hides a widget, so the pane has to be shown again after the move.
    pane.show();
}

void PatternFrame::ShowPattern(int pattern) {
    // Two hex digits of the low byte: pattern 10 gives "0A".
    setWindowTitle(QStringLiteral("Pattern - ") + QString::asprintf("%02X", pattern & 0xFF));
}

void PatternFrame::Place() {
    const TWindowPosition& p = WindowPositions[WinPatterns];
    // A zero width or height means that no position is stored, and the default below is used.
    if (p.Width != 0 && p.Height != 0) {
        setGeometry(p.Left, p.Top, p.Width, p.Height);
        return;
    }
    const QRect screen =
        this->screen() != nullptr ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // On the 1024 by 768 fallback this gives 344 pixels with the top at 423. The height never
    // drops below 200.
    const int height = std::max(screen.height() / 2 - 40, 200);
    setGeometry(screen.x(), screen.bottom() - height, screen.width(), height);
}

void PatternFrame::LayOut() {
    // pane_ stays set after the main window has taken the pane back, so the parent decides whether
    // this frame may still place it.
    if (pane_ != nullptr && pane_->parentWidget() == this)
        pane_->setGeometry(0, GridTopInFrame, width(), height() - GridTopInFrame - StatusHeight);
    int x = 0;
    for (int i = 0; i < 3; ++i) {
        // The third panel takes what is left: at width 400 the panels start at 0, 82 and 148, and
        // the last is 252 wide.
        const int w = i < 2 ? PanelWidths[i] : std::max(width() - x, 0);
        panels_[i]->setGeometry(x, height() - StatusHeight, w, StatusHeight);
        x += w + 2;
    }
}

void PatternFrame::StorePosition() {
    // A hidden or maximized window must not overwrite the stored normal placement.
    if (!isVisible() || isMaximized()) return;
    const QRect g = geometry();
    WindowPositions[WinPatterns] = {static_cast<s16>(g.x()), static_cast<s16>(g.y()),
                                    static_cast<s16>(g.width()), static_cast<s16>(g.height())};
}

void PatternFrame::resizeEvent(QResizeEvent*) {
    LayOut();
    StorePosition();
}

void PatternFrame::moveEvent(QMoveEvent*) {
    StorePosition();
}

} // namespace qv2
