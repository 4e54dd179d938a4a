#include "ui/main/input/activation.h"

#include <QApplication>
#include <QElapsedTimer>

namespace qv2 {
namespace {

struct LastPress {
    QPointer<const QWidget> widget;
    QElapsedTimer since;
};

LastPress& lastPress() {
    static LastPress press;
    return press;
}

} // namespace

void NoteMousePress(const QObject* target) {
    if (!target->isWidgetType()) return;
    lastPress().widget = static_cast<const QWidget*>(target);
    lastPress().since.start();
}

bool TakeClickIntoControlOf(const QWidget* window) {
    LastPress& press = lastPress();
    constexpr qint64 RecentMs = 1000;
    if (press.widget == nullptr || !press.since.isValid() || press.since.elapsed() > RecentMs) return false;
    if (press.widget == window || press.widget->window() != window) return false;
    press.widget = nullptr;
    return true;
}

void ActivateWindow(QWidget* window) {
    if (window == nullptr) return;
    QWidget* top = window->window();
    if (!top->isVisible()) return;
    top->raise();
    top->activateWindow();
}

ActivationKeeper::ActivationKeeper() : ActivationKeeper(QApplication::activeWindow()) {}

ActivationKeeper::ActivationKeeper(QWidget* opener)
    : opener_(opener != nullptr ? opener->window() : nullptr) {}

ActivationKeeper::~ActivationKeeper() {
    if (opener_ == nullptr) return;
    // A window manager may already have handed the focus back, or to a window the scope showed on purpose;
    // without one, X gives it to the root window and no window of the program is active.
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active->isVisible()) return;
    ActivateWindow(opener_);
}

} // namespace qv2
