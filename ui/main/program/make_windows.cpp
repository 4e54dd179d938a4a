#include "ui/main/program/make_windows.h"

#include <array>
#include <optional>

#include "core/config_state.h"
#include "engine/midi/midi_input.h"
#include "formats/samples/export_command.h"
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
namespace {

// A tool window or dialog, with what only it opens (the groove window is the drums window's, the add-samples
// dialog the instrument editor's, the always-visible-windows dialog the options dialog's), and the call that
// first needs it: showing the window, running the dialog, or the export command (neither).
struct WindowMade {
    void (*make)(QWidget& mainWindow);
    void (*destroy)();
    std::optional<ToolWindow> window;
    std::optional<ModalDialog> dialog;
};

// In the program's order; they go in the reverse order.
const WindowMade Windows[] = {
    {[](QWidget& w) {
         MakeDrumsWindow(w);
         MakeGrooveWindow();
     },
     [] {
         DestroyGrooveWindow();
         DestroyDrumsWindow();
     },
     ToolWindow::Drums, std::nullopt},
    {[](QWidget& w) {
         MakeInstrumentEditor(w);
         MakeAddSamplesDialog(&w);
     },
     [] {
         DestroyAddSamplesDialog();
         DestroyInstrumentEditor();
     },
     ToolWindow::InstrumentEditor, std::nullopt},
    {MakeSampleEditor, DestroySampleEditor, ToolWindow::SampleEditor, std::nullopt},
    {MakeMixer, DestroyMixer, ToolWindow::Mixer, std::nullopt},
    {MakeTrackEffects, DestroyTrackEffects, ToolWindow::TrackEffects, std::nullopt},
    {MakeAutomation, DestroyAutomation, ToolWindow::Automation, std::nullopt},
    {MakeRecorder, DestroyRecorder, ToolWindow::Recorder, std::nullopt},
    {[](QWidget& w) {
         MakeConfigForm(w);
         MakeWinForm(w);
     },
     [] {
         DestroyWinForm();
         DestroyConfigForm();
     },
     std::nullopt, ModalDialog::Configuration},
    {[](QWidget& w) { MakeExportDialogs(&w); }, DestroyExportDialogs, std::nullopt, std::nullopt},
    {MakeParamsForm, DestroyParamsForm, std::nullopt, ModalDialog::Parameters},
    {MakeCleanupForm, DestroyCleanupForm, std::nullopt, ModalDialog::Cleanup},
    {[](QWidget& w) { MakeBrowser(&w); }, DestroyBrowser, ToolWindow::Browser, std::nullopt},
};
constexpr std::size_t WindowCount = std::size(Windows);

// Which windows exist, and the main window they belong to.
struct MadeWindows {
    QWidget* mainWindow = nullptr;
    std::array<bool, WindowCount> made{};

    void Make(std::size_t i) {
        if (mainWindow == nullptr || made[i]) return;
        made[i] = true; // first: a window's constructor may ask for itself through the hub
        Windows[i].make(*mainWindow);
    }
};
MadeWindows windows;

// The hub's maker: a window the first time it is shown, a dialog the first time it runs.
class FirstUseMaker final : public ToolWindowsHub::Maker {
public:
    void Make(ToolWindow w) override {
        if (w == ToolWindow::Groove) w = ToolWindow::Drums; // the groove window is the drums window's
        for (std::size_t i = 0; i < WindowCount; ++i)
            if (Windows[i].window == w) windows.Make(i);
    }
    void Make(ModalDialog d) override {
        for (std::size_t i = 0; i < WindowCount; ++i)
            if (Windows[i].dialog == d) windows.Make(i);
    }
};
FirstUseMaker maker;

// The export command before the export dialog exists: the dialog is made, and its own entry takes over.
int MakeAndRunExportDialog() {
    for (std::size_t i = 0; i < WindowCount; ++i)
        if (!Windows[i].window && !Windows[i].dialog) windows.Make(i);
    if (ShowExportDialog == MakeAndRunExportDialog || ShowExportDialog == nullptr) return ExportCancelled;
    return ShowExportDialog();
}

} // namespace

void MakeWindows(TQV2Form& form, WindowMaking making) {
    // The tool windows of ui/windows answer the main window's entry together.
    ToolWindowsHub::Instance().Install();
    MakeAboutPart(form); // the About command and the splash
    if (Options[OptDisplayLogo] != 0) Entries().toolWindows->ShowSplash();
    // The instrument and sample pages and the live displays belong to the main window.
    MakePanels(form);
    MakePatternEditor(form);
    windows.mainWindow = &form;
    if (making == WindowMaking::AllNow) {
        MakeEveryWindow();
    } else {
        ToolWindowsHub::Instance().SetMaker(&maker);
        ShowExportDialog = MakeAndRunExportDialog;
    }
    InstallSongCommands(form);
    form.SetWindowsMade();
    MidiWindowsExist.store(true);
}

void MakeEveryWindow() {
    for (std::size_t i = 0; i < WindowCount; ++i) windows.Make(i);
}

void DestroyWindows() {
    MidiWindowsExist.store(false);
    ToolWindowsHub::Instance().SetMaker(nullptr);
    if (ShowExportDialog == MakeAndRunExportDialog) ShowExportDialog = nullptr;
    for (std::size_t i = WindowCount; i-- > 0;)
        if (windows.made[i]) {
            Windows[i].destroy();
            windows.made[i] = false;
        }
    windows.mainWindow = nullptr;
    DestroyPatternEditor();
    DestroyAboutPart();
    DestroyPanels();
    ResetEntries();
}

} // namespace qv2
