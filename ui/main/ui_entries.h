// The one place where the windows made by later parts of the program install what the main window calls.
// Each pointer is never null: until a window installs its own, a default whose every call does nothing
// stands in. Installed when the windows are made, restored to the default when they go.
#pragma once

#include "ui/main/entries/panels_entry.h"
#include "ui/main/entries/pattern_editor_entry.h"
#include "ui/main/entries/song_commands_entry.h"
#include "ui/main/entries/song_header_entry.h"
#include "ui/main/entries/tool_windows_entry.h"

namespace qv2 {

struct UiEntries {
    PatternEditorEntry* pattern;
    PanelsEntry* panels;
    SongCommandsEntry* songCommands;
    ToolWindowsEntry* toolWindows;
    SongHeaderEntry* header;
};

UiEntries& Entries();

// Puts the do-nothing defaults back (tests, and the end of the program).
void ResetEntries();

} // namespace qv2
