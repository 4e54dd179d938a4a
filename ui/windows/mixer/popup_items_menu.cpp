/*
 * Builds a popup menu from QAction objects and runs it in a local event loop until it closes. The
 * constructor turns the items into actions and entries, and layOut gives each entry the rectangle
 * that both painting and hit testing use. Mouse and keys share one highlighted index, current_,
 * and choosing triggers the entry's action, whose handler stores the value and closes the popup.
 * Closing hides the widget, hideEvent ends the loop, and Exec returns the stored value, or nothing
 * if no action was triggered.
 */
#include "ui/windows/mixer/popup_items_menu.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionMenuItem>

#include <algorithm>

#include "ui/main/input/activation.h"

namespace qv2 {

PopupItemsWidget::PopupItemsWidget(QWidget* opener, const std::vector<MixerPopupItem>& items)
    : QWidget(opener, Qt::Popup) {
    setObjectName(QStringLiteral("PopupItems"));
    setAttribute(Qt::WA_StyledBackground, false);
    // Without tracking, move events come only while a button is held, and hovering would highlight
    // nothing.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    for (const MixerPopupItem& item : items) {
        auto* action = new QAction(this); // owned by the popup
        if (item.separator) {
            action->setSeparator(true);
        } else {
            action->setText(QString::fromStdString(item.text));
            action->setData(item.value);
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
            action->setEnabled(item.enabled);
            // Copied so that the lambda does not refer to the caller's item list.
            const int value = item.value;
            connect(action, &QAction::triggered, this, [this, value] {
                chosen_ = value;
                close();
            });
        }
        addAction(action);
        // Entries keep the order of the items, so one index serves items, entries and column
        // numbers; column and rectangle are placeholders until layOut fills them.
        entries_.push_back({action, 0, {}});
    }
    layOut(PopupItemColumns(items));
}

PopupItemsWidget::~PopupItemsWidget() = default;

// Used for measuring and for painting alike, so the room reserved for an item matches what is
// drawn. While measuring, the entry's rectangle is still empty.
void PopupItemsWidget::initOption(QStyleOptionMenuItem& option, const Entry& entry, bool selected) const {
    option.initFrom(this);
    // initFrom copies the popup's own state, such as focus, which must not show on the items.
    option.state = QStyle::State_None;
    if (entry.action->isEnabled())
        option.state |= QStyle::State_Enabled;
    else
        option.palette.setCurrentColorGroup(QPalette::Disabled); // the style greys the text by the palette
    if (selected) option.state |= QStyle::State_Selected;
    option.menuItemType =
        entry.action->isSeparator() ? QStyleOptionMenuItem::Separator : QStyleOptionMenuItem::Normal;
    // Only the checked item shows a check; the others keep its room, so the texts line up.
    option.checkType =
        entry.action->isCheckable() ? QStyleOptionMenuItem::NonExclusive : QStyleOptionMenuItem::NotCheckable;
    option.checked = entry.action->isChecked();
    option.menuHasCheckableItems = true;
    option.text = entry.action->text();
    option.font = font();
    option.maxIconWidth = 0;
    option.reservedShortcutWidth = 0;
    option.rect = entry.rect;
    option.menuRect = rect();
}

// Expects one column number per entry, with equal numbers next to each other. With columns 0, 0,
// 1, item widths 50, 70, 40 and a left margin of 3, the first two entries start at x 3 and are 70
// wide, the third starts at 73, and the popup is 73 + 40 + 3 = 116 wide.
void PopupItemsWidget::layOut(const std::vector<int>& columns) {
    const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    const int hMargin = style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, this);
    const int vMargin = style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, this);
    const int left = frame + hMargin;
    const int top = frame + vMargin;
    std::vector<QSize> sizes;
    sizes.reserve(entries_.size());
    for (const Entry& e : entries_) {
        QStyleOptionMenuItem option;
        initOption(option, e, false);
        const QSize text =
            e.action->isSeparator() ? QSize(0, 0) : fontMetrics().size(Qt::TextSingleLine, option.text);
        sizes.push_back(style()->sizeFromContents(QStyle::CT_MenuItem, &option, text, this));
    }
    // Each column as wide as its widest item, its items one under the other.
    int x = left;
    int bottom = top;
    // No increment here: the inner loop moves i to the end of the run, which holds at least the
    // entry it started from.
    for (std::size_t i = 0; i < entries_.size();) {
        const int column = columns[i];
        std::size_t end = i;
        int width = 0;
        while (end < entries_.size() && columns[end] == column) width = std::max(width, sizes[end++].width());
        int y = top;
        for (; i < end; ++i) {
            entries_[i].column = column;
            entries_[i].rect = QRect(x, y, width, sizes[i].height());
            y += sizes[i].height();
        }
        bottom = std::max(bottom, y);
        x += width;
    }
    resize(x + left, bottom + top);
}

QRect PopupItemsWidget::ActionRect(const QAction* action) const {
    for (const Entry& e : entries_)
        if (e.action == action) return e.rect;
    return {};
}

// Gives -1 over the frame or the empty space under a shorter column; choosable accepts that value,
// so callers can pass it on unchecked.
int PopupItemsWidget::entryAt(QPoint at) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].rect.contains(at)) return static_cast<int>(i);
    return -1;
}

bool PopupItemsWidget::choosable(int index) const {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return false;
    const QAction* a = entries_[static_cast<std::size_t>(index)].action;
    return !a->isSeparator() && a->isEnabled();
}

void PopupItemsWidget::highlight(int index) {
    if (index == current_) return;
    current_ = index;
    update();
}

// Tries each entry at most once, ending with `index` itself, and keeps the current highlight if
// none can be chosen.
int PopupItemsWidget::stepFrom(int index, int step) const {
    const int count = static_cast<int>(entries_.size());
    for (int i = 0, at = index; i < count; ++i) {
        // The second modulo wraps negative positions: with 5 entries, stepping -1 from 0 gives (-1
        // + 5) % 5 = 4.
        at = ((at + step) % count + count) % count;
        if (choosable(at)) return at;
    }
    return current_;
}

int PopupItemsWidget::besideCurrent(int step) const {
    // With nothing highlighted, the distance is measured from the first entry.
    const int from = std::max(current_, 0);
    const Entry& here = entries_[static_cast<std::size_t>(from)];
    int best = current_;
    int bestDistance = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].column != here.column + step || !choosable(static_cast<int>(i))) continue;
        const int distance = std::abs(entries_[i].rect.center().y() - here.rect.center().y());
        // best == current_ means no candidate yet, because a candidate lies in another column.
        // From a centre at y 30, candidates at 10, 28 and 50 are 20, 2 and 20 away, so the second
        // wins; on a tie the earlier one stays. If that column does not exist, the highlight does
        // not move.
        if (best == current_ || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<int> PopupItemsWidget::Exec(QPoint global) {
    const QScreen* screen = QGuiApplication::screenAt(global);
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    QPoint at = global;
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        // QRect::right() is the last pixel inside, hence the + 1. On an area from 0 to 1919 a
        // popup 200 wide starts at 1720 at the latest. The inner max keeps the upper limit from
        // falling below the lower one when the popup is wider than the screen.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
        // Without room below, the popup opens upwards from the point, but not beyond the top of
        // the screen.
        if (at.y() + height() > area.bottom() + 1) at.setY(std::max(area.top(), at.y() - height()));
    }
    move(at);
    show();
    setFocus(Qt::PopupFocusReason);
    QEventLoop loop;
    loop_ = &loop;
    // If the popup is already hidden again, its hideEvent has passed and nothing would end the
    // loop.
    if (isVisible()) loop.exec();
    // The loop is a local object, so a later hideEvent must not find a pointer to it.
    loop_ = nullptr;
    return chosen_;
}

void PopupItemsWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    QStyleOption panel;
    panel.initFrom(this);
    panel.rect = rect();
    p.fillRect(rect(), palette().window());
    style()->drawPrimitive(QStyle::PE_PanelMenu, &panel, &p, this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    style()->drawPrimitive(QStyle::PE_FrameMenu, &frame, &p, this);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        QStyleOptionMenuItem option;
        initOption(option, entries_[i], static_cast<int>(i) == current_ && choosable(current_));
        style()->drawControl(QStyle::CE_MenuItem, &option, &p, this);
    }
}

void PopupItemsWidget::mousePressEvent(QMouseEvent* event) {
    // A press outside closes the popup without a choice.
    if (!rect().contains(event->position().toPoint())) {
        close();
        return;
    }
    pressed_ = true;
}

void PopupItemsWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    if (!firstMove_) firstMove_ = position;
    // Stays set once the pointer has gone far enough from where it was first seen, even if it
    // comes back. With a drag distance of 10, moving from (5, 5) to (9, 11) counts: 4 + 6 = 10.
    if ((position - *firstMove_).manhattanLength() >= QApplication::startDragDistance()) dragged_ = true;
    const int at = entryAt(position);
    highlight(choosable(at) ? at : -1);
}

void PopupItemsWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_ && !dragged_) return;
    const int at = entryAt(event->position().toPoint());
    // A release over a separator, a disabled item or a gap leaves the popup open.
    if (choosable(at)) entries_[static_cast<std::size_t>(at)].action->trigger();
}

void PopupItemsWidget::leaveEvent(QEvent* /*event*/) {
    // Also keeps Enter from choosing an item the pointer has left.
    highlight(-1);
}

void PopupItemsWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // With nothing highlighted, Up starts from 0 and wraps to the last item, while Down starts
    // from -1 and so tries the first.
    case Qt::Key_Up: highlight(stepFrom(current_ < 0 ? 0 : current_, -1)); break;
    case Qt::Key_Down: highlight(stepFrom(current_ < 0 ? -1 : current_, 1)); break;
    case Qt::Key_Left:
    case Qt::Key_Right: highlight(besideCurrent(event->key() == Qt::Key_Left ? -1 : 1)); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (choosable(current_)) entries_[static_cast<std::size_t>(current_)].action->trigger();
        break;
    case Qt::Key_Escape: close(); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void PopupItemsWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Choosing, Escape and a press outside all end up here through close(), so the loop needs no
    // other exit.
    if (loop_ != nullptr) loop_->quit();
}

std::optional<int> RunPopupItems(QWidget* opener, const std::vector<MixerPopupItem>& items, QPoint global) {
    // Declared before the popup so that it is destroyed after it, once the popup is gone.
    const ActivationKeeper keep(opener);
    PopupItemsWidget popup(opener, items);
    return popup.Exec(global);
}

} // namespace qv2
