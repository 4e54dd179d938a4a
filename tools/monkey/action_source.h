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

class ActionSource {
public:
    virtual ~ActionSource() = default;
    // The next action, or none when a replayed log has ended. `dialogTurns` counts the actions in a row
    // during which a dialog was the program's top window: the generator closes one that stays too long.
    virtual std::optional<NextAction> next(int dialogTurns) = 0;
};

// Random keys, clicks, double clicks, drags, wheel turns, menus and the tool windows' keys. The same seed
// gives the same choices; the dialogs' Escapes come from the program's state, so a run is replayed from its
// log, not from its seed.
std::unique_ptr<ActionSource> RandomActions(std::uint64_t seed);

// The actions of a log, in order; `error` names the first line that is not an action or a comment.
std::unique_ptr<ActionSource> ReplayActions(std::istream& log, std::string& error);

} // namespace qv2::monkey
