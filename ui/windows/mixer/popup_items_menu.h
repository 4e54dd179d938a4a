// A popup menu of listed items (the mixer's effect and output popups, also opened by the automation window):
// shown at a global position in columns of PopupColumnItems items, so that a long list (the output popup of
// the first of many tracks) stays within the screen; the window that opened it is active again afterwards.
// It looks and answers as a menu: hover and the arrow keys (Left and Right go to the next column) highlight,
// a click, Enter or Space chooses, Escape or a click elsewhere closes it without a choice.
#pragma once

#include <QPoint>
#include <QWidget>
#include <optional>
#include <vector>

#include "ui/windows/mixer/logic/mixer_popups.h"

class QAction;
class QEventLoop;
class QStyleOptionMenuItem;

namespace qv2 {

// The popup; its items are its actions (actions()), in order, separators included.
class PopupItemsWidget final : public QWidget {
    Q_OBJECT
public:
    PopupItemsWidget(QWidget* opener, const std::vector<MixerPopupItem>& items);
    ~PopupItemsWidget() override;

    // Shows it at `global` (moved inside the screen) and waits until it closes: the chosen item's value.
    std::optional<int> Exec(QPoint global);
    // Where an item sits in the popup.
    QRect ActionRect(const QAction* action) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Entry {
        QAction* action;
        int column;
        QRect rect;
    };
    void layOut(const std::vector<int>& columns);
    void initOption(QStyleOptionMenuItem& option, const Entry& entry, bool selected) const;
    int entryAt(QPoint at) const;
    bool choosable(int index) const;
    void highlight(int index);
    // The next choosable item from `index` in steps of `step` (skipping separators and disabled items).
    int stepFrom(int index, int step) const;
    // The choosable item of the column `step` away whose row is nearest to the current item's.
    int besideCurrent(int step) const;

    std::vector<Entry> entries_;
    int current_ = -1;
    std::optional<int> chosen_;
    // A release chooses only after a press in the popup or a drag into it: not the release of the click
    // that opened it.
    bool pressed_ = false;
    std::optional<QPoint> firstMove_;
    bool dragged_ = false;
    QEventLoop* loop_ = nullptr;
};

// The value of the chosen item, or nothing when the popup closed without a choice.
std::optional<int> RunPopupItems(QWidget* opener, const std::vector<MixerPopupItem>& items, QPoint global);

} // namespace qv2
