// One input the random-input tester sends to the program, and its line in the action log: the log is the
// whole test, so that a run is replayed by reading it back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv2::monkey {

enum class ActionKind { Key, Click, Drag, Wheel };

// Modifier keys held down around a key or a mouse action.
inline constexpr unsigned ShiftKey = 1, ControlKey = 2, AltKey = 4;

struct Action {
    int delayMs = 0; // the pause before the action
    ActionKind kind = ActionKind::Key;
    unsigned modifiers = 0;
    int code = 0;  // the X key code of a key, the button of a mouse action
    int count = 1; // presses: 2 for a double click, the steps of a wheel turn
    // Where, as fractions (0..1) of the program's top window; a drag ends at (x2, y2).
    double x = 0, y = 0, x2 = 0, y2 = 0;
};

// "<delay ms> key <mods> <code>", "<delay ms> click <mods> <button> <count> <x> <y>",
// "<delay ms> drag <mods> <button> <x> <y> <x2> <y2>", "<delay ms> wheel <mods> <button> <count> <x> <y>";
// <mods> is "-" or letters of S (shift), C (control), A (alt). A "#" starts a comment.
std::string FormatAction(const Action& action);
std::optional<Action> ParseAction(std::string_view line);

} // namespace qv2::monkey
