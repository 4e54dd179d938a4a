// The mixer's states: native with drum columns, a selected fader, moving meters in each style, the clip lamp
// lit and an effect off; XM-compatible; both popups, and the output popup of 32 tracks in columns.
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include "core/audio_settings.h"
#include "core/config_state.h"
#include "core/play_state.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "engine/render_state.h"
#include "engine/track_fx/track_effects.h"
#include "formats/modules/module_loader.h"
#include "tools/screenshots/shots.h"
#include "ui/main/entries/tool_windows_entry.h"
#include "ui/main/main_form.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/mixer/logic/mixer_layout.h"
#include "ui/windows/mixer/mixer_window.h"

namespace qv2 {
namespace {

// Peaks as the renderer leaves them: a different level on every track, the master near full scale.
void MovingMeters(TMixerForm& mixer, int seed) {
    for (int t = 0; t < NumMixTracks; ++t) TrackPeaks[t] = ((t * 7 + seed) % 16 + 1) << 18;
    TrackPeaks[MixerMaster] = 0x7000 << (12 - Amplification);
    TrackPeaks[MixerMaster + 1] = 0x5000 << (12 - Amplification);
    PeaksReady = 1;
    mixer.DisplayStep(2);
}

// Saves the popup that a click at `at` opens, then closes it.
void SavePopup(TMixerForm& mixer, QPoint at, Qt::MouseButton button, const QString& name) {
    QTimer::singleShot(200, [name] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shots::Save(*popup, name);
            popup->close();
        }
    });
    QMouseEvent press(QEvent::MouseButtonPress, at, mixer.mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(&mixer, &press);
}

const bool registered = shots::Register("mixer", [](shots::Context& c) {
    ToolWindowsEntry& tools = *Entries().toolWindows;
    TMixerForm* mixer = MixerForm();
    if (mixer == nullptr) return;
    LoadModule(c.native);
    TrackEffectEnabled[1] = 1;
    TrackSettings[1].EffectSlot = 1; // Delay, on
    TrackSettings[2].EffectSlot = 3; // Filter, off
    TrackSettings[3].On = 0;
    TrackSettings[4].Solo = 1;
    TrackSettings[MixerMaster].Solo = 1;
    TrackSettings[5].Output = 6;
    TrackSettings[9].Volume = 50000;
    tools.Show(ToolWindow::Mixer);
    mixer->resize(84 + 14 * 56, mixer->height());
    mixer->Relayout();
    mixer->activateWindow();
    shots::Settle();
    mixer->SelectFader(9);
    AutoAmplification = 0;
    ClipCount = 8;
    const u8 style = VUStyle;
    for (int s = 0; s < 4; ++s) {
        VUStyle = static_cast<u8>(s);
        mixer->RebuildMeters();
        MovingMeters(*mixer, s);
        shots::Save(*mixer, QStringLiteral("mixer-native-style%1").arg(s));
    }
    VUStyle = style;
    mixer->RebuildMeters();
    MovingMeters(*mixer, 5);
    mixer->resize(84 + 6 * 56, mixer->height());
    mixer->ScrollBar()->setValue(mixer->ScrollBar()->maximum()); // the drum columns scrolled away
    MovingMeters(*mixer, 7);
    shots::Save(*mixer, QStringLiteral("mixer-native-scrolled"));
    mixer->resize(84 + 14 * 56, mixer->height());
    SavePopup(*mixer, QPoint(88 + 9 * 56 + 20, 26), Qt::RightButton, QStringLiteral("mixer-effect-popup"));
    SavePopup(*mixer, QPoint(88 + 3 * 56 + 20, 196), Qt::RightButton,
              QStringLiteral("mixer-output-popup-drum"));
    SavePopup(*mixer, QPoint(88 + 10 * 56 + 20, 196), Qt::RightButton, QStringLiteral("mixer-output-popup"));
    // 32 tracks: the output popup of the first lists 31 of them and Master, in columns.
    const u16 tracks = NumTracks;
    SetTrackCount(32);
    mixer->Relayout();
    int first = 0;
    while (first + 1 < mixer->State().columnCount && mixer->State().TrackOf(first) != 0) ++first;
    mixer->ScrollBar()->setValue(first);
    shots::Settle();
    SavePopup(*mixer, QPoint(ColumnX(first, mixer->State().firstColumn) + 20, 196), Qt::RightButton,
              QStringLiteral("mixer-output-popup-long"));
    SetTrackCount(tracks);
    mixer->Relayout();
    mixer->SelectFader(MixerNoFader);
    ClipCount = 0;
    ClipLamp = 0;
    LoadModule(c.xm);
    MovingMeters(*mixer, 2);
    shots::Save(*mixer, QStringLiteral("mixer-xm"));
    tools.Hide(ToolWindow::Mixer);
    LoadModule(c.native);
});

} // namespace
} // namespace qv2
