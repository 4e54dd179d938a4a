// The pattern effect commands: a registry of 256 commands by effect byte, each a name, an integer given with
// the command and a handler. The render loop calls the handler of a native cell's effect once per tick for
// every song track; the FastTracker set is reached through ProcessFTEffect. The built-in commands and the
// FastTracker and Impulse Tracker sets fill these entries at start-up; extensions register more.
#pragma once

#include <string_view>

#include "core/short_string.h"
#include "core/song_types.h"
#include "qv2/extension.h"

extern "C" {
// Handler of an effect command: (command byte, tick within the row (0 at the row start), 16-bit parameter,
// voice 0 of the track, the 7-byte native cell). The track is in RenderTrack. Audio context.
typedef void (*TEffectHandler)(uint32_t command, uint32_t tick, uint32_t param, TVoice* voice, uint8_t* cell);
}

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

// The FastTracker volume column and effect set, on voice 0 of RenderTrack at PlayTick: (voice, effect
// 0..255, volume-column value, parameter byte). Nil until the set is built: FastTracker effects do nothing.
using FTEffectEntry = void (*)(TVoice* voice, u8 effect, u8 volumeColumn, u8 param);
inline FTEffectEntry ProcessFTEffect = nullptr;

// Start-up (built-ins, then extensions): a later registration of the same byte replaces the earlier one.
void RegisterEffectCommand(u8 command, TEffectHandler handler, std::string_view name, s32 param);

} // namespace qv2
