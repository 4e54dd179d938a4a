/*
 * Keeps the one automation window in a holder and forwards the main window's requests to the form
 * inside it. Making, looking up and destroying the window go through the same function-local
 * holder.
 */
#include "ui/windows/automation/auto_install.h"

#include "core/song_state.h"
#include "ui/windows/automation/auto_window.h"
#include "ui/windows/shared/installed_window.h"

namespace qv2 {
namespace {

class AutoEntryPart final : public ToolWindowsEntry {
public:
    explicit AutoEntryPart(TAutoForm& form) : form_(form) {}
    void AutomationSelectCursorTrack() override { form_.SelectTrack(CursorTrack); }
    void AutomationFollowPattern() override { form_.SyncToCurrentPattern(); }
    void AutomationResize() override { form_.Relayout(); }
    void AutomationColors() override { form_.ApplyColors(); }
    void AutomationEnvelopeChanged() override { form_.RefreshEffect(); }
    // BringForward is a separate call because SelectTrack returns early when the track is already
    // shown.
    void AutomationShowTrack(int track) override {
        form_.SelectTrack(track);
        form_.BringForward();
    }
    // A track's effect changed: its range, envelope, list and title follow.
    void TrackEffectChanged(int /*track*/) override { form_.RefreshEffect(); }

private:
    TAutoForm& form_;
};

// Constructed on the first call, so it does not depend on the order in which statics of other
// files are set up.
InstalledWindow<TAutoForm, AutoEntryPart>& TheWindow() {
    static InstalledWindow<TAutoForm, AutoEntryPart> window;
    return window;
}

} // namespace

TAutoForm* AutomationForm() {
    return TheWindow().Get();
}

void MakeAutomation(QWidget& mainWindow) {
    TheWindow().Make(mainWindow);
}

void DestroyAutomation() {
    TheWindow().Destroy();
}

} // namespace qv2
