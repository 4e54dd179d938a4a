// Where a box or dialog stands among the program's windows: over the window that opened it (transient for it,
// so that a window manager keeps it above that window, in that window's layer, and never behind it), never
// minimized (a window manager that minimizes a box takes its opener with it, and the windows it blocks could
// never be reached again), and giving the activation back to its opener when it closes.
#pragma once

#include <QWidget>

namespace qv2 {

// The window a box or dialog opened now stands over: the modal dialog in front, else the active window, else
// the window of `fallback` (a box the program opens by itself before any window is active, or in the moment
// after another box closed, when without a window manager no window is active yet). Menus, tooltips and the
// start-up logo never open boxes.
QWidget* BoxOpener(QWidget* fallback);

// Prepares the box or dialog `box` (a window, not yet shown) to stand over `opener`: transient for the
// opener's window, without minimize or maximize button, kept on top while another window is (a tool window
// set always visible would cover it otherwise), and shown again at once should a window manager minimize it
// anyway.
void StandOver(QWidget& box, QWidget* opener);

// Makes the native window of the top-level `window` (its windowHandle) before it shows. Unlike winId(), this
// leaves the controls of the window's parent without native windows of their own.
void MakeWindow(QWidget& window);

} // namespace qv2
