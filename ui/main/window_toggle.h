// What a window command (F9 ... Shift+F12, Ctrl+B, Ctrl+R) does with its tool window: one key to go to the
// window and back.
#pragma once

namespace qv2 {

enum class WindowToggle { Hide, Show, MainForward, ShowAndForward };

// onTop: the window stays on top of the main window (TopWindows set, i.e. non-zero); visible, active: its
// state. A window on top toggles between hidden and shown; another one is brought forward, or, when it is
// already the active window, the main window is. toggles: false for the recorder, which never toggles.
constexpr WindowToggle DecideWindowToggle(bool onTop, bool visible, bool active, bool toggles = true) {
    if (onTop && toggles) return visible ? WindowToggle::Hide : WindowToggle::Show;
    return active ? WindowToggle::MainForward : WindowToggle::ShowAndForward;
}

} // namespace qv2
