// Start-up: the built-in native commands enter the effect-command registry (before extensions add theirs,
// and before the audio output opens).
#pragma once

namespace qv2 {

void RegisterBuiltinEffects();

} // namespace qv2
