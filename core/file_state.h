// Globals of the file commands that the main window and the module readers share: where an embedded module
// starts and the idle status text. (The recent files and the last folders of the file dialogs are kept
// with the configuration, config_state.h.) UI thread only.
#pragma once

#include "core/short_string.h"
#include "core/song_types.h"

namespace qv2 {

// The file position at which the module being read starts: 0 for every load except while a container hands
// an inner module to its reader. The module loader sets it to 0 before each load.
inline u32 EmbeddedModuleOffset = 0;

// The status-bar text while nothing is in progress ("Ready" from start-up on).
inline ShortString<255> IdleStatusText;

} // namespace qv2
