/*
 * Stores a command's handler and its description in two tables under the same byte.
 */
#include "engine/effect_registry.h"

namespace qv2 {

void RegisterEffectCommand(u8 command, TEffectHandler handler, std::string_view name, s32 param) {
    EffectCommandHandlers[command] = handler;
    EffectCommands[command].Name.assign(name);
    EffectCommands[command].Param = param;
}

} // namespace qv2
