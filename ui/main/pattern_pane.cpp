#include "ui/main/pattern_pane.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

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
    followb_.setFixedSize(18, 18);
    followb_.setText(QStringLiteral("F"));
    followl_.setObjectName("followl");
    // The controls below the grid keep the arrow whatever cursor the grid's area carries.
    for (QWidget* control : {static_cast<QWidget*>(&cps_), static_cast<QWidget*>(&displayb_),
                             static_cast<QWidget*>(&followb_), static_cast<QWidget*>(&followl_)})
        control->setCursor(Qt::ArrowCursor);
    LayOut();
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

void PatternPane::LayOut() {
    if (grid_ != nullptr) grid_->setGeometry(GridRect());
    const int y = height() - ControlsHeight + 5; // 40 above the client's bottom in the docked main window
    // From the right: the follow-line label (34 pixels, more when its text needs them), the button, the
    // cell-information box; the track scroll bar takes the rest (client width - 86 with the 34 pixels).
    followl_.adjustSize();
    const int labelX = width() - std::max(34, followl_.width() + 4);
    followl_.move(labelX, y + 1);
    followb_.move(labelX - 20, y - 1);
    displayb_.move(labelX - 42, y - 1);
    cps_.setGeometry(Margin, y, std::max(0, labelX - 46 - Margin), 16);
}

void PatternPane::paintEvent(QPaintEvent*) {
    // The grid's margins in the background colour; the grid paints itself.
    QPainter painter(this);
    painter.fillRect(GridRect().adjusted(-Margin, 0, Margin, 0), TableColor(ColBackground));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(GridRect().adjusted(-1, -1, 0, 0));
}

} // namespace qv2
