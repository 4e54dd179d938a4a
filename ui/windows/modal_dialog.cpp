/*
 * Runs a modal dialog in a fixed sequence: end the block selection, find the opener, let the
 * derived class fill its controls through Loading, then size, place and execute. The help context
 * is held in a field for ShowHelp and mirrored in a widget property.
 */
#include "ui/windows/modal_dialog.h"

#include <QKeyEvent>
#include <QScreen>
#include <algorithm>

#include "ui/main/help.h"
#include "ui/main/input/activation.h"
#include "ui/main/keyboard/keyboard_module.h"
#include "ui/main/services/box_window.h"
#include "ui/main/ui_entries.h"

namespace qv2 {

ModalDialogBase::ModalDialogBase(QWidget* mainWindow, int helpContext)
    : QDialog(mainWindow, Qt::Dialog), helpContext_(helpContext) {
    setModal(true);
    setProperty(WindowTagProperty, 1);
    setProperty(HelpContextProperty, helpContext);
}

int ModalDialogBase::Run() {
    Entries().pattern->EndBlockSelect();
    // The main window opens a dialog the program opens by itself (the song's parameters after a load, while
    // no window may be active yet); the window or dialog in front opens the others.
    QWidget* opener = BoxOpener(parentWidget());
    const ActivationKeeper keeper(opener);
    // Filling comes before adjustSize, since the contents decide the size, and Centre comes last
    // because it needs that size.
    Loading();
    adjustSize();
    StandOver(*this, opener);
    Centre(opener);
    return exec();
}

void ModalDialogBase::SetHelpContext(int context) {
    helpContext_ = context;
    setProperty(HelpContextProperty, context);
}

void ModalDialogBase::ShowHelp() const {
    qv2::ShowHelp(helpContext_);
}

void ModalDialogBase::Centre(const QWidget* opener) {
    const QWidget* owner = opener != nullptr ? opener->window() : nullptr;
    const QScreen* screen = owner != nullptr && owner->screen() != nullptr ? owner->screen() : this->screen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // An opener that is not visible gives no useful position, so the dialog is centred on the
    // screen area instead.
    const QRect over = owner != nullptr && owner->isVisible() ? owner->frameGeometry() : area;
    const QSize size = frameGeometry().size().expandedTo(this->size());
    int x = over.x() + (over.width() - size.width()) / 2;
    int y = over.y() + (over.height() - size.height()) / 2;
    // On an area from 0 to 1023, a dialog 300 wide has its left edge at 724 at most. One wider
    // than the area starts at the left edge.
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    move(x, y);
}

void ModalDialogBase::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelp();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace qv2
