/*
 * Holds the one mixer window and passes calls from outside on to it. MakeMixer, DestroyMixer and
 * MixerForm all go through the same InstalledWindow, while MixerEntryPart translates the tool
 * window calls into methods of the form.
 */
#include "ui/windows/mixer/mixer_install.h"

#include "ui/windows/mixer/mixer_window.h"
#include "ui/windows/shared/installed_window.h"

namespace qv2 {
namespace {

class MixerEntryPart final : public ToolWindowsEntry {
public:
    explicit MixerEntryPart(TMixerForm& form) : form_(form) {}
    void MixerLayout(bool compact) override { form_.SetCompactLayout(compact); }
    void MixerResize() override { form_.Relayout(); }
    void MixerMasterColumn() override { form_.RedrawMasterColumn(); }
    void MixerMeterPicture() override { form_.RebuildMeters(); }
    void MixerRedrawTrack(int track) override { form_.RedrawTrack(track); }
    // A track's effect changed (the engine's notice, the effect views' hook): its column shows it.
    void TrackEffectChanged(int track) override { form_.RedrawTrack(track); }

private:
    // Not owned: the form must outlive this part.
    TMixerForm& form_;
};

// The local static is built on the first call, so it does not depend on the start-up order of
// other globals.
InstalledWindow<TMixerForm, MixerEntryPart>& TheMixer() {
    static InstalledWindow<TMixerForm, MixerEntryPart> window;
    return window;
}

} // namespace

TMixerForm* MixerForm() {
    return TheMixer().Get();
}

void MakeMixer(QWidget& mainWindow) {
    TheMixer().Make(mainWindow);
}

void DestroyMixer() {
    TheMixer().Destroy();
}

} // namespace qv2
