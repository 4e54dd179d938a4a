/*
 * Keeps the track-effects window in one function-local static, constructed on first use, and sends
 * making, lookup and destruction through it. The part forwards each track-effect change to the
 * form it refers to, so the form must outlive it.
 */
#include "ui/windows/track_effects/fx_install.h"

#include "ui/windows/shared/installed_window.h"
#include "ui/windows/track_effects/fx_window.h"

namespace qv2 {
namespace {

class FxEntryPart final : public ToolWindowsEntry {
public:
    explicit FxEntryPart(TFXForm& form) : form_(form) {}
    void TrackEffectChanged(int track) override { form_.RefreshEffectViews(track); }

private:
    TFXForm& form_;
};

InstalledWindow<TFXForm, FxEntryPart>& TheWindow() {
    static InstalledWindow<TFXForm, FxEntryPart> window;
    return window;
}

} // namespace

TFXForm* TrackEffectsForm() {
    return TheWindow().Get();
}

void MakeTrackEffects(QWidget& mainWindow) {
    TheWindow().Make(mainWindow);
}

void DestroyTrackEffects() {
    TheWindow().Destroy();
}

} // namespace qv2
