// The pattern editor's area: the grid, the track scroll bar `cps`, the cell-information box `displayb` and
// the follow-line button `followb` with its label `followl`. It is moved between the main window (docked, at
// y 218) and the pattern window's frame; the grid widget inside is the pattern editor's (SetGrid). Until it
// exists the grid area shows the background colour.
#pragma once

#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <QWidget>

namespace qv2 {

class CellInfoBox final : public QWidget {
    Q_OBJECT
public:
    explicit CellInfoBox(QWidget* parent);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

class PatternPane final : public QWidget {
    Q_OBJECT
public:
    explicit PatternPane(QWidget* parent = nullptr);

    // The pattern editor's grid widget; the pane lays it out and owns it.
    void SetGrid(QWidget* grid);
    QWidget* Grid() const { return grid_; }
    // The grid's area inside the pane: the grid widget's geometry.
    QRect GridRect() const;

    QScrollBar& TrackScroll() { return cps_; }
    CellInfoBox& CellInfo() { return displayb_; }
    QToolButton& FollowButton() { return followb_; }
    QLabel& FollowLabel() { return followl_; }
    // The follow button's label (placed on the button).
    void SetFollowText(const QString& text);

    // Whether the controls below the grid are shown (docked in the main window: yes; in the pattern window
    // the window frame has its own).
    void SetControlsVisible(bool visible);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void LayOut();
    void placeFollowLabel();

    QWidget* grid_ = nullptr;
    QScrollBar cps_{Qt::Horizontal, this};
    CellInfoBox displayb_{this};
    QToolButton followb_{this};
    QLabel followl_{this};
    bool controls_ = true;
};

} // namespace qv2
