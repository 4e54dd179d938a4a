#include "ui/main/input/activation.h"

#include <QApplication>

namespace qv2 {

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
