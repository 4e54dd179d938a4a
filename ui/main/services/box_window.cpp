#include "ui/main/services/box_window.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace qv2 {
namespace {

constexpr const char* WatchedProperty = "qv2UnminimizeWatched";

// Undoes a minimize of the box it watches: the box, and with it the opener a window manager minimized along,
// comes back in front.
class Unminimize final : public QObject {
public:
    explicit Unminimize(QWidget& box) : QObject(&box) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) {
            auto* box = static_cast<QWidget*>(watched);
            if (box->isVisible() && box->isMinimized())
                QTimer::singleShot(0, box, [box] {
                    box->setWindowState(box->windowState() & ~Qt::WindowMinimized);
                    box->show();
                    box->raise();
                    box->activateWindow();
                });
        }
        return false;
    }
};

} // namespace

namespace {
// Reaches QWidget::create, which makes a widget's window as showing it would.
struct WindowMaker : QWidget {
    using QWidget::create;
};
} // namespace

void MakeWindow(QWidget& window) {
    if (!window.testAttribute(Qt::WA_WState_Created)) (window.*&WindowMaker::create)(0, true, true);
}

QWidget* BoxOpener(QWidget* fallback) {
    for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow(), fallback}) {
        if (w == nullptr) continue;
        QWidget* top = w->window();
        const Qt::WindowType type = top->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || !top->isVisible())
            continue;
        return top;
    }
    return fallback != nullptr ? fallback->window() : nullptr;
}

namespace {
// Whether a window other than `box` is shown and kept above the others (a tool window set always visible).
bool AnotherWindowStaysOnTop(const QWidget& box) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [&box](const QWidget* w) {
        const Qt::WindowType type = w->windowType();
        return w != &box && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
               type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
    });
}
} // namespace

void StandOver(QWidget& box, QWidget* opener) {
    // Above the windows kept on top, in their layer, when there are any: else such a window would cover a
    // dialog the main window opened, or a box. A box opened from the box then joins that layer too, and a
    // window manager keeps it over its opener there.
    const bool onTop = AnotherWindowStaysOnTop(box);
    const Qt::WindowFlags flags = box.windowFlags();
    Qt::WindowFlags wanted = flags & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowStaysOnTopHint);
    if (flags.testAnyFlags(Qt::WindowMinMaxButtonsHint) ||
        flags.testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        wanted |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint;
        if (onTop) wanted |= Qt::WindowStaysOnTopHint;
        box.setWindowFlags(wanted);
    }
    // A dialog made once and run again keeps its one watcher.
    if (!box.property(WatchedProperty).toBool()) {
        box.setProperty(WatchedProperty, true);
        box.installEventFilter(new Unminimize(box)); // owned by the box
    }
    if (opener == nullptr || opener->window() == &box) return;
    QWidget* over = opener->window();
    MakeWindow(*over); // both windows made, to carry the link
    MakeWindow(box);
    if (box.windowHandle() != nullptr) box.windowHandle()->setTransientParent(over->windowHandle());
}

} // namespace qv2
