/*
 * Holds one static default object per entry and the table of pointers that starts on them; callers
 * change the table itself through the reference from Entries().
 */
#include "ui/main/ui_entries.h"

namespace qv2 {
namespace {

PatternEditorEntry defaultPattern;
PanelsEntry defaultPanels;
SongCommandsEntry defaultSongCommands;
ToolWindowsEntry defaultToolWindows;
SongHeaderEntry defaultHeader;

UiEntries entries{&defaultPattern, &defaultPanels, &defaultSongCommands, &defaultToolWindows, &defaultHeader};

} // namespace

UiEntries& Entries() {
    return entries;
}

// Assigns in place, so references already taken from Entries() stay valid.
void ResetEntries() {
    entries = {&defaultPattern, &defaultPanels, &defaultSongCommands, &defaultToolWindows, &defaultHeader};
}

} // namespace qv2
