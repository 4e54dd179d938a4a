// The end asked for from outside (SIGTERM), at any moment: also while a box, a dialog or a menu is open, in a
// loop of its own that the code which opened it is waiting on. The open boxes, dialogs and menus are closed
// as Escape closes them, every later one is refused as it opens (the prompter answers as Escape would), and
// every event loop is left; the release steps run once the main loop has returned (or, when the end comes
// before it started, in its place), never under the feet of the code that opened a box.
#pragma once

namespace qv2 {

// Starts watching for the end (once): the signal's pipe is watched by the application's event loops from now
// on. Needs the QApplication.
void WatchTermination();

// Whether the end was asked for.
bool TerminationRequested();

// The end: boxes, dialogs and menus closed and refused, every event loop left.
void RequestTermination();

} // namespace qv2
