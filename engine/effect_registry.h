// The pattern effect commands: a registry of 256 commands by effect byte, each a name, an integer given with
// the command and a handler. The render loop calls the handler of a native cell's effect once per tick for
// every song track; the FastTracker set is reached through ProcessFTEffect (engine/effects/ft_effects.h).
// RegisterBuiltinEffects (engine/effects/builtin_effects.h) fills the built-in entries at start-up, with the
// Impulse Tracker set behind command $10; extensions register more.
#pragma once

#include <string_view>

#include "core/short_string.h"
#include "core/song_types.h"
#include "qv2/extension.h"

// TEffectHandler (qv2/extension.h) is called with the track in RenderTrack.

namespace qv2 {

#pragma pack(push, 1)
struct TEffectCommand {
    ShortString<32> Name;
    s32 Param; // an integer given with the command (0 for the built-in ones)
    u8 Unused[4];
};
#pragma pack(pop)
static_assert(sizeof(TEffectCommand) == 41);

inline constexpr int NumEffectCommands = 256;

inline TEffectCommand EffectCommands[NumEffectCommands] = {};
inline TEffectHandler EffectCommandHandlers[NumEffectCommands] = {}; // nil: the command does nothing

// Start-up (built-ins, then extensions): a later registration of the same byte replaces the earlier one.
void RegisterEffectCommand(u8 command, TEffectHandler handler, std::string_view name, s32 param);

} // namespace qv2
