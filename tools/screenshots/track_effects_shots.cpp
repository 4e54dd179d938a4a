// The track-effects window: every page (the Filter with Resonance and Width shown, the Common page of an
// extension's effect), and the pages' popup menu.
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <cstring>

#include "core/song_state.h"
#include "engine/track_fx/track_effects.h"
#include "formats/modules/module_loader.h"
#include "tools/screenshots/shots.h"
#include "ui/main/entries/tool_windows_entry.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/track_effects/fx_window.h"

namespace qv2 {
namespace {

// Initialising this constant is what registers the set; its value isn't read here. The steps build
// on each other: the effect is registered and listed before the window shows, and each grab uses
// the state left by the lines above it.
const bool registered = shots::Register("track_effects", [](shots::Context& c) {
    TFXForm* fx = TrackEffectsForm();
    if (fx == nullptr) return;
    LoadModule(c.native);
    // An extension's effect with three parameters, for the Common page.
    TTrackEffect ext{};
    ext.Id = 0x12C;
    std::strcpy(ext.Name, "Chorus");
    std::strcpy(ext.ShortName, "Chorus");
    ext.Params[0] = {40, 0, 200, 0, "Rate"};
    ext.Params[1] = {3, 1, 8, 0, "Voices"};
    ext.Params[2] = {64, 0, 127, 0, "Mix"};
    const int extSlot = RegisterExtensionEffect(ext, nullptr, nullptr);
    // Filled after the registration, because the Common page below is reached as the last entry of
    // this list.
    fx->FillEffectList();
    ToolWindowsEntry& tools = *Entries().toolWindows;
    // The same track index, 2, is used for the enable flag and for SetEffectParam below; the three
    // must agree.
    FXTrack = 2;
    TrackEffectEnabled[2] = 1;
    tools.Show(ToolWindow::TrackEffects);
    fx->activateWindow();
    shots::Settle();
    const char* names[] = {"none",   "delay",         "stereo-delay", "filter",
                           "flange", "analog-filter", "distortion"};
    // The slot is both the list entry and the index into names, so slot 3 gives
    // "track-effects-filter". A wider range needs a name for each added slot.
    for (int slot = 0; slot <= 6; ++slot) {
        fx->ChooseEffectEntry(slot);
        shots::Save(*fx, QStringLiteral("track-effects-%1").arg(QString::fromLatin1(names[slot])));
    }
    fx->ChooseEffectEntry(3);
    SetEffectParam(2, 0, 6); // Bi-peak: Resonance and Width shown
    fx->UpdateControls(0xFFFFFFFFu);
    shots::Save(*fx, QStringLiteral("track-effects-filter-bipeak"));
    // Without a positive slot the last entry would not be the extension's, so no Common picture is
    // taken.
    if (extSlot > 0) {
        fx->ChooseEffectEntry(fx->EffectList()->count() - 1);
        shots::Save(*fx, QStringLiteral("track-effects-common"));
    }
    fx->CopyParameters();
    // Armed before PagePopup, so that it can fire while the menu is open; closing the menu then
    // lets the set go on.
    QTimer::singleShot(200, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shots::Save(*popup, QStringLiteral("track-effects-popup"));
            popup->close();
        }
    });
    fx->PagePopup(fx->mapToGlobal(QPoint(300, 150)));
    tools.Hide(ToolWindow::TrackEffects);
    LoadModule(c.native);
});

} // namespace
} // namespace qv2
