// The key message being handled, as the event filter records it for the keyboard module.
#pragma once

#include "core/song_types.h"

namespace qv2 {

// PC set-1 scan code of the key, +$80 for an extended key; 0 when unknown.
inline u8 KeyScan = 0;
// 1 when the key press is an auto-repeat (the key was already down).
inline u8 KeyRepeat = 0;

} // namespace qv2
