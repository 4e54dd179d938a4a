// Globals of the file commands that the main window, the configuration and the module readers share: where
// an embedded module starts, the recent-file list, the last folders of the file dialogs and the idle
// status text. UI thread only.
#pragma once

#include "core/short_string.h"
#include "core/song_types.h"

namespace qv2 {

// The file position at which the module being read starts: 0 for every load except while a container hands
// an inner module to its reader. The module loader sets it to 0 before each load.
inline u32 EmbeddedModuleOffset = 0;

// The recent files, most recent first; the configuration keeps them under "LastFiles".
inline constexpr int RecentFileSlots = 16;
inline ShortString<255> RecentFiles[RecentFileSlots];

// The folders of the last files used by the module, instrument, sample and pattern dialogs.
inline ShortString<255> LastModuleFolder;
inline ShortString<255> LastInstrumentFolder;
inline ShortString<255> LastSampleFolder;
inline ShortString<255> LastPatternFolder;

// The status-bar text while nothing is in progress ("Ready" from start-up on).
inline ShortString<255> IdleStatusText;

} // namespace qv2
