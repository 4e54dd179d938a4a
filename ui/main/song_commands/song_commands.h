// The song-level commands of the main window (Edit, Pattern, Module > Mode, Export, the transpose page): the
// entry the menus, the tool bar's mode drop-down and the pattern editor's popups and keys call. Each command
// is a routine of core/ or formats/; this only picks it and hands it the grid's block selection.
#pragma once

#include "ui/main/entries/song_commands_entry.h"

namespace qv2 {

class TQV2Form;

class SongCommands final : public SongCommandsEntry {
public:
    bool Run(Cmd cmd) override;
    bool Enabled(Cmd cmd) const override;
    void ConvertMode(int mode) override;
    // A button of the transpose page: Tag = scope * 256 + delta.
    void Transpose(int tag, bool allInstruments);
};

// Fills the transpose page and installs the commands as the main window's song-commands entry.
void InstallSongCommands(TQV2Form& form);

} // namespace qv2
