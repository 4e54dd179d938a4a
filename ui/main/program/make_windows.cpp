#include "ui/main/program/make_windows.h"

#include "core/config_state.h"
#include "engine/midi/midi_input.h"
#include "ui/main/main_form.h"
#include "ui/main/panels/main_panels.h"
#include "ui/main/pattern/pattern_editor_install.h"
#include "ui/main/song_commands/song_commands.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/recorder/recorder_part.h"
#include "ui/windows/sample_editor/sample_editor_part.h"
#include "ui/windows/tool_windows_hub.h"

namespace qv2 {

void MakeWindows(TQV2Form& form) {
    // The tool windows of ui/windows answer the main window's entry together.
    ToolWindowsHub::Instance().Install();
    if (Options[OptDisplayLogo] != 0) Entries().toolWindows->ShowSplash();
    // The instrument and sample pages and the live displays belong to the main window.
    MakePanels(form);
    // The windows of the later issues are made here, in the order above.
    MakePatternEditor(form);
    MakeSampleEditor(form);
    MakeRecorder(form);
    InstallSongCommands(form);
    form.SetWindowsMade();
    MidiWindowsExist.store(true);
}

void DestroyWindows() {
    MidiWindowsExist.store(false);
    DestroyRecorder();
    DestroySampleEditor();
    DestroyPatternEditor();
    DestroyPanels();
    ResetEntries();
}

} // namespace qv2
