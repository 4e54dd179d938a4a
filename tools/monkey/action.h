// One input the random-input tester sends to the program, and its line in the action log: the log is the
// whole test, so that a run is replayed by reading it back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv2::monkey {

// Start: a second start of the program with a song as its argument (handed over to the running one).
// Drop: a song dragged from the tester's drag source and dropped on the program. Raise: one of the program's
// windows (by its place in the stack, from the bottom) activated, as a task bar does.
enum class ActionKind { Key, Click, Drag, Wheel, Start, Drop, Raise };

// Modifier keys held down around a key or a mouse action.
inline constexpr unsigned ShiftKey = 1, ControlKey = 2, AltKey = 4;

struct Action {
    int delayMs = 0; // the pause before the action
    ActionKind kind = ActionKind::Key;
    unsigned modifiers = 0;
    // The X key code of a key, the button of a mouse action, the song of a start or a drop, the window
    // raised.
    int code = 0;
    int count = 1; // presses: 2 for a double click, the steps of a wheel turn or of a drag's path
    // A drag's chord: a button pressed and released at the middle of the path while the drag's button is
    // held (3: a right click, 4 or 5: a wheel step); 0 for none.
    int chord = 0;
    // Where, as fractions of the program's top window; a drag or a drop ends at (x2, y2). A drag may start
    // and end a little outside the window (-0.25..1.25), past a box's edge.
    double x = 0, y = 0, x2 = 0, y2 = 0;
};

// "<delay ms> key <mods> <code>", "<delay ms> click <mods> <button> <count> <x> <y>",
// "<delay ms> drag <mods> <button> <steps> <chord> <x> <y> <x2> <y2>",
// "<delay ms> wheel <mods> <button> <count> <x> <y>", "<delay ms> start - <song>", "<delay ms> raise -
// <window>",
// "<delay ms> drop - <song> <x> <y> <x2> <y2>";
// <mods> is "-" or letters of S (shift), C (control), A (alt). A "#" starts a comment. A drag of an older
// log,
// "<delay ms> drag <mods> <button> <x> <y> <x2> <y2>", is read as 8 steps without a chord.
std::string FormatAction(const Action& action);
std::optional<Action> ParseAction(std::string_view line);

} // namespace qv2::monkey
