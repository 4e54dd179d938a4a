#include "ui/main/input/menu_focus.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include "ui/main/input/activation.h"

namespace qv2 {
namespace {

// After the events of the closing (a menu that opens next, as Left and Right do in the bar, comes first).
void GiveKeysBack(const QPointer<QWidget>& owner) {
    if (QApplication::activePopupWidget() != nullptr) return; // another menu is open
    if (auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget())) bar->clearFocus();
    if (QApplication::activeWindow() == nullptr && owner != nullptr) ActivateWindow(owner);
}

class MenuCloseWatch final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            if (auto* menu = qobject_cast<QMenu*>(watched)) {
                // The window the menu belongs to: its parent's (menus of the bar and context menus have one).
                QPointer<QWidget> owner =
                    menu->parentWidget() != nullptr ? menu->parentWidget()->window() : nullptr;
                QTimer::singleShot(0, this, [owner] { GiveKeysBack(owner); });
            }
        }
        return false;
    }
};

} // namespace

void WatchMenusClosing() {
    static MenuCloseWatch* watch = nullptr;
    if (watch != nullptr) return;
    watch = new MenuCloseWatch(qApp); // owned by the application
    qApp->installEventFilter(watch);
}

} // namespace qv2
