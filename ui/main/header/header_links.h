// What the song header asks of other windows. Each link is empty until the window it reaches exists (the
// pattern editor, the drums, automation and time displays fill theirs when they are made).
#pragma once

#include <functional>

namespace qv2 {

struct HeaderLinks {
    std::function<void()> patternViewRedraw;    // LPB changed: the beat lines follow
    std::function<void()> clampCursorAndRedraw; // the pattern length changed
    std::function<void(int)> patternSelected;   // the pattern window's caption ("Pattern - 05")
    std::function<void()> drumsRelayout;        // speed changed with drums on
    std::function<void(int)> drumsPatternEdit;  // the drums window shows this drum pattern
    std::function<void()> automationFollowPattern;
    std::function<void()> timeDisplayRestart;      // the player jumped
    std::function<void()> timeDisplayUpdate;       // a position was selected while stopped
    std::function<void()> statusPanels;            // octave or add step changed
    std::function<void(bool)> followPositionShown; // the menu item's check
    std::function<void(bool)> followLineShown;     // the menu item and the pattern window's follow buttons
};

inline void Call(const std::function<void()>& f) {
    if (f) f();
}
template <class T>
void Call(const std::function<void(T)>& f, T value) {
    if (f) f(value);
}

} // namespace qv2
