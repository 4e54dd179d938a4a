// The window adapting to the module mode, the track count and the drum section.
#include <QAction>

#include "core/engine_link.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "ui/main/entries/tool_windows_entry.h"
#include "ui/main/main_form.h"
#include "ui/main/ui_entries.h"

namespace qv2 {
namespace {

// The commands that exist in native mode only.
constexpr Cmd NativeOnly[] = {Cmd::DrumsPatterns, Cmd::WinDrums, Cmd::WinTrackEffects, Cmd::WinAutomation};

} // namespace

void TQV2Form::ApplyModuleMode() {
    const bool xm = ModuleMode == 1;
    RebuildSamplePtrs(xm);
    PattRowSize = xm ? XMRowSize : NativeRowSize;
    PattCellSize = xm ? XMCellSize : NativeCellSize;
    SetChecked(xm ? Cmd::ModeXm : Cmd::ModeNative, true);

    // The instrument page in front; the panels' sample page follows the mode.
    Entries().panels->ShowInstrumentPage();
    Entries().panels->BindSampleMenu(xm);
    Entries().header->ApplyModuleMode(xm);

    for (const Cmd cmd : NativeOnly) {
        if (QAction* a = Action(cmd)) a->setEnabled(!xm);
        if (QAction* a = ToolAction(cmd)) a->setEnabled(!xm);
    }
    ToolWindowsEntry& tools = *Entries().toolWindows;
    if (xm) {
        // The drums switch, with the flag first forced on, so that it ends off.
        DrumsEnabled = 1;
        DrumsSwitch();
        tools.Hide(ToolWindow::Automation);
        tools.Hide(ToolWindow::TrackEffects);
    } else {
        UpdateDrumsControls();
    }
    tools.InstrumentEditorModeChanged();
    if (windowsMade_) {
        Entries().pattern->ResizeView();
        Entries().pattern->RedrawView();
    }
    tools.DrumsSampleList();
    tools.MixerLayout(xm);
}

void TQV2Form::TracksChanged() {
    // Outputs into tracks that no longer exist go to the master.
    for (int t = 0; t < MaxSongTracks; ++t)
        if (TrackSettings[t].Output >= NumTracks) TrackSettings[t].Output = 0;
    Entries().header->TracksChanged();
    Entries().pattern->ResizeView();
    Entries().toolWindows->MixerResize();
    engineLink().applyTrackMuteSolo();
    Entries().toolWindows->AutomationResize();
}

void TQV2Form::UpdateDrumsControls() {
    const bool on = DrumsEnabled != 0;
    SetChecked(Cmd::DrumsPatterns, on);
    if (QAction* a = Action(Cmd::WinDrums)) a->setEnabled(on);
    if (QAction* a = ToolAction(Cmd::WinDrums)) a->setEnabled(on);
    Entries().header->DrumsChanged(on);
    if (!on) Entries().toolWindows->Hide(ToolWindow::Drums);
    if (windowsMade_) Entries().header->DrawOrderList();
    Entries().toolWindows->MixerMasterColumn();
    Entries().toolWindows->MixerResize();
}

} // namespace qv2
