// The pattern window's frame: a window of its own that holds the pattern pane while the pattern editor is not
// docked in the main window, with its caption "Pattern - NN" and three status panels. Its placement is window
// position 1 (by default the screen's width, at its bottom); it may stay on top of the main window.
#pragma once

#include <QLabel>
#include <QWidget>

namespace qv2 {

class PatternPane;

class PatternFrame final : public QWidget {
    Q_OBJECT
public:
    explicit PatternFrame(QWidget* mainWindow);

    // Takes the pane (undocking); the main window takes it back with its own parent.
    void Hold(PatternPane& pane);
    // The caption for the current pattern.
    void ShowPattern(int pattern);
    QLabel& StatusPanel(int i) { return *panels_[i]; }
    // Placement from the stored position, or the default.
    void Place();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void LayOut();
    void StorePosition();

    PatternPane* pane_ = nullptr;
    QLabel* panels_[3] = {};
};

} // namespace qv2
