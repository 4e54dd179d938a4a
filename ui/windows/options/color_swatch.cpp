/*
 * Paints one colour and turns mouse clicks into calls of the owner's callbacks, passing the index
 * given at construction. The colour does not change here: the owner sends the new one back through
 * SetValue, which repaints.
 */
#include "ui/windows/options/color_swatch.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "ui/main/color_of.h"
#include "ui/main/drawing/bevels.h"
#include "ui/main/input/activation.h"
#include "ui/main/panels/instrument_panels.h"

namespace qv2 {
namespace {

constexpr int FrameWidth = 2;

} // namespace

ColorSwatch::ColorSwatch(int color, QWidget* parent) : QWidget(parent), color_(color) {
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::SetValue(TColor value) {
    value_ = value;
    update();
}

void ColorSwatch::SetActive(bool active) {
    active_ = active;
    setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void ColorSwatch::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    DrawRaisedFrame(p, palette(), width(), height());
    const QColor inside = active_ ? QColorOf(value_) : palette().color(QPalette::Button);
    // The inset equals the frame's width, so a swatch of 36 by 20 pixels shows 32 by 16 pixels of
    // colour.
    p.fillRect(rect().adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth), inside);
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
    if (!active_) return;
    if (event->button() == Qt::LeftButton) {
        // An unset callback is skipped, since calling an empty std::function throws.
        if (onChoose) onChoose(color_);
        return;
    }
    if (event->button() != Qt::RightButton) return;
    QMenu menu(this);
    QAction* copy = menu.addAction(Tr("&Copier", "&Copy"));
    QAction* paste = menu.addAction(Tr("C&oller", "&Paste"));
    const ActivationKeeper keeper;
    QAction* chosen = menu.exec(event->globalPosition().toPoint());
    // A menu closed without a choice returns null, which matches neither action.
    if (chosen == copy && onCopy) onCopy(color_);
    if (chosen == paste && onPaste) onPaste(color_);
}

} // namespace qv2
