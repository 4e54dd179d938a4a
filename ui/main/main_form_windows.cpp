// The window commands of the Window menu and tool bar, and the docking of the pattern editor.
#include <QApplication>

#include "core/config_state.h"
#include "core/song_state.h"
#include "ui/main/main_form.h"
#include "ui/main/pattern_frame.h"
#include "ui/main/ui_entries.h"
#include "ui/main/window_toggle.h"

namespace qv2 {
namespace {

// Turns window commands into showing, hiding or raising tool windows, and moves the pattern pane
// between the main window and its own frame. RunWindowCommand finds the command's window in a
// table, and ToggleToolWindow decides what happens to it. The pattern window is handled through
// patternFrame_, the others through the toolWindows entry.
struct WindowCommand {
    Cmd cmd;
    ToolWindow window;
};

constexpr WindowCommand WindowCommands[] = {
    {Cmd::WinInstruments, ToolWindow::InstrumentEditor},
    {Cmd::InstrumentEdit, ToolWindow::InstrumentEditor},
    {Cmd::WinSamples, ToolWindow::SampleEditor},
    {Cmd::SampleEdit, ToolWindow::SampleEditor},
    {Cmd::WinMixer, ToolWindow::Mixer},
    {Cmd::WinTrackEffects, ToolWindow::TrackEffects},
    {Cmd::WinAutomation, ToolWindow::Automation},
    {Cmd::WinPattern, ToolWindow::Pattern},
    {Cmd::WinDrums, ToolWindow::Drums},
    {Cmd::Browser, ToolWindow::Browser},
    {Cmd::Recorder, ToolWindow::Recorder},
};

} // namespace

bool TQV2Form::RunWindowCommand(Cmd cmd) {
    for (const WindowCommand& c : WindowCommands)
        if (c.cmd == cmd) {
            ToggleToolWindow(c.window);
            return true;
        }
    // False means the command is not in the table; a listed command gives true even when the
    // toggle does nothing.
    return false;
}

QWidget* TQV2Form::ToolWindowWidget(ToolWindow w) {
    if (w == ToolWindow::Pattern) return patternFrame_;
    return Entries().toolWindows->Made(w);
}

void TQV2Form::ToggleToolWindow(ToolWindow w) {
    if (w == ToolWindow::Pattern && PatternInMain != 0) return; // docked: nothing to go to
    // UpdateDrumsControls hides this window while drums are off, so they are switched on first;
    // DrumsSwitch also interrupts and restarts running play.
    if (w == ToolWindow::Drums && DrumsEnabled == 0) DrumsSwitch();
    QWidget* window = ToolWindowWidget(w);
    if (window == nullptr) return; // no such window in this program
    const int index = static_cast<int>(w);
    // The Recorder is ruled out before TopWindows is indexed, so it never counts as on top.
    const bool onTop = w != ToolWindow::Recorder && TopWindows[index] != 0;
    const bool toggles = w != ToolWindow::Recorder;
    switch (DecideWindowToggle(onTop, window->isVisible(), QApplication::activeWindow() == window, toggles)) {
    case WindowToggle::Hide: HideToolWindow(w); break;
    case WindowToggle::Show: ShowToolWindow(w); break;
    case WindowToggle::MainForward:
        raise();
        activateWindow();
        break;
    case WindowToggle::ShowAndForward:
        if (w == ToolWindow::Automation) Entries().toolWindows->AutomationSelectCursorTrack();
        ShowToolWindow(w);
        window->raise();
        window->activateWindow();
        break;
    }
}

void TQV2Form::ShowToolWindow(ToolWindow w) {
    if (w == ToolWindow::Pattern)
        patternFrame_->show();
    else
        Entries().toolWindows->Show(w);
}

void TQV2Form::HideToolWindow(ToolWindow w) {
    if (w == ToolWindow::Pattern)
        patternFrame_->hide();
    else
        Entries().toolWindows->Hide(w);
}

void TQV2Form::Dock(bool docked) {
    // Set before Place, which picks the window's size limits from this flag.
    PatternInMain = docked ? 1 : 0;
    SetChecked(Cmd::MainWindow, docked);
    if (docked) {
        // Qt hides a widget when its parent changes, hence the show() once the main window is
        // placed.
        pane_->setParent(client_);
        patternFrame_->hide();
        Place();
        pane_->show();
    } else {
        patternFrame_->Hold(*pane_);
        Place();
        patternFrame_->Place();
        patternFrame_->show();
    }
    Entries().pattern->ResizeView();
    update();
}

} // namespace qv2
