#include "ui/main/input/menu_focus.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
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
        // Escape in a menu of a bar closes the menu and leaves the bar alone: left to the menu, it would put
        // the bar in its keyboard mode after the hiding, and a Down that came with the Escape would reopen
        // the menu before the keys could be given back.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            auto* menu = qobject_cast<QMenu*>(watched);
            if (menu != nullptr && menu->isVisible() &&
                qobject_cast<QMenuBar*>(menu->parentWidget()) != nullptr) {
                menu->hide();
                return true;
            }
        }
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
