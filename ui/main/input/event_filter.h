// The program's own message loop, as an application-wide event filter: key presses and releases go to the
// keyboard module with their scan codes, the mouse wheel is routed by the active window. Everything passes
// through untouched while a modal dialog or a popup is open.
#pragma once

#include <QObject>

#include "ui/main/input/wheel_route.h"

class QKeyEvent;
class QWheelEvent;

namespace qv2 {

class AppEventFilter final : public QObject {
    Q_OBJECT
public:
    explicit AppEventFilter(QObject* parent = nullptr);

    // Installs the filter on the application (once).
    static AppEventFilter& Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Key(QKeyEvent& event);
    bool Wheel(QWheelEvent& event);

    WheelAccumulator wheel_;
};

// True while a modal dialog or a popup (menu, drop-down) is open: keys and wheel belong to it.
bool ModalOrPopupActive();

} // namespace qv2
