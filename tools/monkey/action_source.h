// Where the tester's actions come from: a seeded generator, or an action log read back.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "tools/monkey/action.h"

namespace qv2::monkey {

struct NextAction {
    Action action;
    std::string why; // a comment for the log: why the generator chose this one (empty for a random action)
};

// What the generator knows of the program before choosing: the window on top (by its name, see
// window_names.h), its size in pixels (0 when unknown), and for how many actions in a row a window other
// than the main window has been on top. The generator closes one that stays too long, sends no Escape to the
// main window (there it asks to quit), walks through each window's controls in turn, and presses the buttons
// that open the windows shown only from another window.
struct Situation {
    int turns = 0;
    bool mainOnTop = true;
    std::string window;
    int width = 0, height = 0;
};

class ActionSource {
public:
    virtual ~ActionSource() = default;
    // The next action, or none when a replayed log has ended.
    virtual std::optional<NextAction> next(const Situation& now) = 0;
};

// Random keys, clicks, double clicks, drags, wheel turns, menus and submenus, the windows' keys, errands
// through the menus (the song's mode, the drum section, the pattern window), the buttons inside a window that
// open another one (the drums window's Groove, the export dialog's Summary), focus walks through a window's
// controls, second starts and file drops. The same seed gives the same choices in the same situations; a
// run is replayed from its log, not from its seed.
std::unique_ptr<ActionSource> RandomActions(std::uint64_t seed);

// The actions of a log, in order; `error` names the first line that is not an action or a comment.
std::unique_ptr<ActionSource> ReplayActions(std::istream& log, std::string& error);

} // namespace qv2::monkey
