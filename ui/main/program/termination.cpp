#include "ui/main/program/termination.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>

#include "platform/termination_pipe.h"

namespace qv2 {
namespace {

bool Requested = false;

// Closes a box, dialog or menu as Escape does; false for any other widget.
bool CloseAsEscape(QWidget* widget) {
    if (auto* box = qobject_cast<QMessageBox*>(widget)) {
        // Its Cancel or No button, or its only one: the answer Escape gives.
        if (QAbstractButton* escape = box->escapeButton()) {
            escape->click();
            return true;
        }
    }
    if (auto* dialog = qobject_cast<QDialog*>(widget)) {
        dialog->reject();
        return true;
    }
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        menu->close();
        return true;
    }
    return false;
}

// After the end was asked for, a box, dialog or menu that still opens is closed as soon as it shows.
class RefuseNewWindows final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched); // NOLINT: isWidgetType checked
            if (qobject_cast<QDialog*>(widget) != nullptr || qobject_cast<QMenu*>(widget) != nullptr) {
                QTimer::singleShot(0, widget, [widget] { CloseAsEscape(widget); });
            }
        }
        return false;
    }
};

} // namespace

void WatchTermination() {
    static QSocketNotifier* notifier = nullptr;
    if (notifier != nullptr) return;
    const int fd = InstallTerminationPipe();
    if (fd < 0) return;
    notifier = new QSocketNotifier(fd, QSocketNotifier::Read, qApp); // owned by the application
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        DrainTerminationPipe();
        RequestTermination();
    });
}

bool TerminationRequested() {
    return Requested;
}

void RequestTermination() {
    if (!Requested) {
        Requested = true;
        qApp->installEventFilter(new RefuseNewWindows(qApp)); // owned by the application
    }
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible()) CloseAsEscape(widget);
    // Every running loop ends: the boxes' own and the main loop.
    QCoreApplication::exit(0);
}

} // namespace qv2
