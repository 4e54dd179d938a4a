// The automation window: a volume envelope with the play line, an effect envelope, scale mode, the Envelope
// menu, and a narrow window whose track strip wraps.
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QThread>
#include <QTimer>

#include "core/play_control.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "engine/track_fx/track_effects.h"
#include "formats/modules/module_loader.h"
#include "tools/screenshots/shots.h"
#include "ui/main/entries/tool_windows_entry.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/automation/auto_box.h"
#include "ui/windows/automation/auto_window.h"
#include "ui/windows/automation/logic/auto_edits.h"

namespace qv2 {
namespace {

// Selects the row of the parameter list whose entry has this slot. The match is by position, so
// the widget's rows must be in the order ParameterList gives. That list is built for
// AutomationPattern and AutomationTrack as they stand, so the track must be selected first. With
// no match the current row stays.
void ListSlot(TAutoForm& w, u8 slot) {
    const std::vector<ParamEntry> list = ParameterList(AutomationPattern, AutomationTrack);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].slot == slot) w.ParamList()->setCurrentRow(static_cast<int>(i));
}

const bool registered = shots::Register("automation", [](shots::Context& c) {
    TAutoForm* w = AutomationForm();
    if (w == nullptr) return;
    LoadModule(c.native);
    ToolWindowsEntry& tools = *Entries().toolWindows;
    CurPattern = 0;
    // Put in place before the window lists the track's parameters, because the effect shot further
    // down picks slot 1 from that list.
    TrackSettings[1].EffectSlot = 3; // Filter, on
    TrackEffectEnabled[1] = 1;
    tools.Show(ToolWindow::Automation);
    w->resize(720, 380);
    w->activateWindow();
    w->SyncToCurrentPattern();
    w->SelectTrack(1);
    ListSlot(*w, VolumeSlot);
    w->Preset(AutomationPreset::LogIn);
    // The current pattern looping: the display refresh moves the play line.
    StartPlay(PlayPatternLoop);
    // 250 passes of 10 ms give at least 2.5 seconds of playback. Events must be processed by hand
    // here, since timers and repaints would otherwise wait until this function returns.
    for (int i = 0; i < 250; ++i) {
        QThread::msleep(10);
        QApplication::processEvents();
    }
    shots::Save(*w, QStringLiteral("automation-volume"));
    StopPlay();
    w->DrawPlayCursor(true);
    ListSlot(*w, 1); // the Filter's Cutoff
    w->Preset(AutomationPreset::LinearOut);
    shots::Save(*w, QStringLiteral("automation-effect"));
    ListSlot(*w, VolumeSlot);
    w->ScaleEnvelope();
    shots::Save(*w, QStringLiteral("automation-scale"));
    w->Box()->LeaveScaleMode();
    // Armed before exec, which blocks in its own event loop until the menu closes. The timer fires
    // inside that loop, takes the picture and closes the popup, and this lets exec return.
    QTimer::singleShot(200, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shots::Save(*popup, QStringLiteral("automation-menu"));
            popup->close();
        }
    });
    w->EnvelopeMenu()->exec(w->mapToGlobal(QPoint(4, 20)));
    w->resize(400, 300);
    shots::Save(*w, QStringLiteral("automation-narrow"));
    tools.Hide(ToolWindow::Automation);
    LoadModule(c.native);
});

} // namespace
} // namespace qv2
