// The song-level commands of the main window's menus: Edit (Track, Pattern, Block, Delete), Pattern (load,
// save, expand, shrink, delete muted tracks, new with active tracks), Module > Mode (the mode conversion),
// Export, and the transpose page. Filled by the song-commands issue; until then every command does nothing.
#pragma once

#include "ui/main/commands.h"

namespace qv2 {

class SongCommandsEntry {
public:
    virtual ~SongCommandsEntry() = default;

    // Runs the command (its menu Tag). Returns false when it is not one of these commands.
    virtual bool Run(Cmd /*cmd*/) { return false; }
    // Whether the command may be chosen now (its menu item is enabled when the menu opens).
    virtual bool Enabled(Cmd /*cmd*/) const { return true; }
    // The mode conversion asked by Module > Mode or the mode drop-down (0 native, 1 XM).
    virtual void ConvertMode(int /*mode*/) {}
};

} // namespace qv2
