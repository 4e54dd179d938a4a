// Menus give the keys back when they close. A menu bar left in its keyboard mode after Escape closed one of
// its menus would keep the focus: the next Down reopens the menu, Home and Left move along the bar, and the
// editors get nothing. Escape in a menu of a bar therefore closes it without that mode. Once no menu is open
// any more, a menu bar that holds the focus lets go of it, and when
// no window of the program is active (no window manager gave the focus back), the window the menu belongs to
// is activated again.
#pragma once

namespace qv2 {

// Watches every menu of the application from now on (once).
void WatchMenusClosing();

} // namespace qv2
