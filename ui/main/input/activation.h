// Giving the keyboard back after a window, dialog, box or menu closes: the window that opened it becomes the
// active window again, with or without a window manager (without one, X would hand the focus to the root
// window and every key would be lost until a click).
#pragma once

#include <QPointer>
#include <QWidget>

namespace qv2 {

// Raises and activates the top-level window of `window` when it is visible.
void ActivateWindow(QWidget* window);

// The application's event filter notes every mouse press on a widget. A window activated by that press
// (without a window manager the activation arrives after it) leaves the focus where the click put it, instead
// of taking it away from the controls as an activation otherwise does.
void NoteMousePress(const QObject* target);
// True when the latest mouse press, less than a second ago, went to a widget of `window` other than the
// window itself; that press is then used up.
bool TakeClickIntoControlOf(const QWidget* window);

// Remembers the active window when made and activates it again when it goes (the scope of a dialog's exec, a
// message box, a popup menu), unless a window of the program is active by then (a window manager's choice, or
// a window the scope showed on purpose) or the opener was closed meanwhile.
class ActivationKeeper {
public:
    ActivationKeeper();
    explicit ActivationKeeper(QWidget* opener);
    ~ActivationKeeper();
    ActivationKeeper(const ActivationKeeper&) = delete;
    ActivationKeeper& operator=(const ActivationKeeper&) = delete;

    QWidget* Opener() const { return opener_; }

private:
    QPointer<QWidget> opener_;
};

} // namespace qv2
