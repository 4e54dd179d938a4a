#include "ui/main/program/make_windows.h"

#include "core/config_state.h"
#include "engine/midi/midi_input.h"
#include "ui/main/main_form.h"
#include "ui/main/panels/main_panels.h"
#include "ui/main/pattern/pattern_editor_install.h"
#include "ui/main/song_commands/song_commands.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/about/about_form.h"
#include "ui/windows/add_samples/add_samples_dialog.h"
#include "ui/windows/always_visible/win_form.h"
#include "ui/windows/automation/auto_install.h"
#include "ui/windows/browser/browser_window.h"
#include "ui/windows/cleanup/cleanup_form.h"
#include "ui/windows/drums/drums_install.h"
#include "ui/windows/export/export_windows.h"
#include "ui/windows/groove/groove_install.h"
#include "ui/windows/instrument_editor/instrument_editor_install.h"
#include "ui/windows/mixer/mixer_install.h"
#include "ui/windows/module_params/params_form.h"
#include "ui/windows/options/config_form.h"
#include "ui/windows/recorder/recorder_part.h"
#include "ui/windows/sample_editor/sample_editor_part.h"
#include "ui/windows/tool_windows_hub.h"
#include "ui/windows/track_effects/fx_install.h"

namespace qv2 {

void MakeWindows(TQV2Form& form) {
    // The tool windows of ui/windows answer the main window's entry together.
    ToolWindowsHub::Instance().Install();
    MakeAboutPart(form); // the About command and the splash
    if (Options[OptDisplayLogo] != 0) Entries().toolWindows->ShowSplash();
    // The instrument and sample pages and the live displays belong to the main window.
    MakePanels(form);
    // The windows of the later issues are made here, in the order above.
    MakePatternEditor(form);
    MakeDrumsWindow(form);
    MakeInstrumentEditor(form);
    MakeSampleEditor(form);
    MakeMixer(form);
    MakeTrackEffects(form);
    MakeAutomation(form);
    MakeRecorder(form);
    MakeConfigForm(form);
    MakeWinForm(form);
    MakeAddSamplesDialog(&form);
    MakeExportDialogs(&form);
    MakeParamsForm(form);
    MakeCleanupForm(form);
    MakeGrooveWindow();
    MakeBrowser(&form);
    InstallSongCommands(form);
    form.SetWindowsMade();
    MidiWindowsExist.store(true);
}

void DestroyWindows() {
    MidiWindowsExist.store(false);
    DestroyBrowser();
    DestroyGrooveWindow();
    DestroyCleanupForm();
    DestroyParamsForm();
    DestroyExportDialogs();
    DestroyAddSamplesDialog();
    DestroyWinForm();
    DestroyConfigForm();
    DestroyRecorder();
    DestroyAutomation();
    DestroyTrackEffects();
    DestroyMixer();
    DestroySampleEditor();
    DestroyInstrumentEditor();
    DestroyDrumsWindow();
    DestroyPatternEditor();
    DestroyAboutPart();
    DestroyPanels();
    ResetEntries();
}

} // namespace qv2
