// The groove table: the tick offset of each row of a beat (index = row mod LPB). All zero at start-up; a new
// song keeps it; the groove window and the native module change it.
#pragma once

#include "core/song_types.h"

namespace qv2 {

inline constexpr int GrooveEntries = 32;
inline u8 GrooveTable[GrooveEntries] = {};

} // namespace qv2
