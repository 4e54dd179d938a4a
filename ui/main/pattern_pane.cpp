#include "ui/main/pattern_pane.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "core/config_state.h"
#include "ui/main/color_of.h"
#include "ui/main/ui_entries.h"

namespace qv2 {
namespace {

// Below the grid: the row of the track scroll bar, the cell-information box and the follow-line button.
constexpr int ControlsHeight = 25;
constexpr int Margin = 6;

} // namespace

CellInfoBox::CellInfoBox(QWidget* parent) : QWidget(parent) {
    setObjectName("displayb");
    setFixedSize(18, 18);
}

void CellInfoBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), TableColor(ColBackground));
    Entries().pattern->PaintCellInfo(painter, rect());
}

void CellInfoBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
}

PatternPane::PatternPane(QWidget* parent) : QWidget(parent) {
    setObjectName("patternpane");
    cps_.setObjectName("cps");
    cps_.setFocusPolicy(Qt::NoFocus);
    cps_.setEnabled(false);
    followb_.setObjectName("followb");
    followb_.setCheckable(true);
    followb_.setFocusPolicy(Qt::NoFocus);
    followb_.setFixedSize(48, 18);
    // The label lies on the button, moved a pixel right and down while the button is down; clicks go through
    // it to the button.
    followl_.setObjectName("followl");
    followl_.setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&followb_, &QToolButton::toggled, this, [this] { placeFollowLabel(); });
    // The controls below the grid keep the arrow whatever cursor the grid's area carries.
    for (QWidget* control : {static_cast<QWidget*>(&cps_), static_cast<QWidget*>(&displayb_),
                             static_cast<QWidget*>(&followb_), static_cast<QWidget*>(&followl_)})
        control->setCursor(Qt::ArrowCursor);
    LayOut();
}

void PatternPane::SetFollowText(const QString& text) {
    followl_.setText(text);
    placeFollowLabel();
}

void PatternPane::placeFollowLabel() {
    followl_.adjustSize();
    const int down = followb_.isChecked() ? 1 : 0;
    followl_.move(followb_.x() + (followb_.width() - followl_.width()) / 2 + down,
                  followb_.y() + (followb_.height() - followl_.height()) / 2 + down);
    followl_.raise();
}

void PatternPane::SetGrid(QWidget* grid) {
    grid_ = grid;
    if (grid_ != nullptr) {
        grid_->setParent(this);
        grid_->show();
    }
    LayOut();
}

QRect PatternPane::GridRect() const {
    const int below = controls_ ? ControlsHeight : 0;
    return {Margin, 0, std::max(0, width() - 2 * Margin), std::max(0, height() - below)};
}

void PatternPane::SetControlsVisible(bool visible) {
    controls_ = visible;
    cps_.setVisible(visible);
    displayb_.setVisible(visible);
    followb_.setVisible(visible);
    followl_.setVisible(visible);
    LayOut();
}

void PatternPane::resizeEvent(QResizeEvent*) {
    LayOut();
}

bool PatternPane::event(QEvent* event) {
    // Docked and in the pattern window the controls below the grid lie differently.
    if (event->type() == QEvent::ParentChange) LayOut();
    return QWidget::event(event);
}

void PatternPane::LayOut() {
    if (grid_ != nullptr) grid_->setGeometry(GridRect());
    const int y = height() - ControlsHeight + 5; // 40 above the client's bottom in the docked main window
    const int w = width();
    if (PatternInMain != 0) {
        // Docked: the scroll bar first, the box and the button at the right end.
        cps_.setGeometry(Margin, y, std::max(0, w - 86), 16);
        displayb_.move(w - 76, y - 1);
        followb_.move(w - 54, y - 1);
    } else {
        // In the pattern window: the box at x 4, the button at x 28, the scroll bar from x 80.
        displayb_.move(4, y - 1);
        followb_.move(28, y - 1);
        cps_.setGeometry(80, y, std::max(0, w - Margin - 80), 16);
    }
    placeFollowLabel();
}

void PatternPane::paintEvent(QPaintEvent*) {
    // The grid's margins in the background colour; the grid paints itself.
    QPainter painter(this);
    painter.fillRect(GridRect().adjusted(-Margin, 0, Margin, 0), TableColor(ColBackground));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(GridRect().adjusted(-1, -1, 0, 0));
}

} // namespace qv2
