#include "ui/windows/track_effects/fx_install.h"

#include <memory>

#include "ui/windows/tool_windows_hub.h"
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

struct TrackEffects {
    std::unique_ptr<TFXForm> form;
    std::unique_ptr<FxEntryPart> part;
};

TrackEffects& TheWindow() {
    static TrackEffects window;
    return window;
}

} // namespace

TFXForm* TrackEffectsForm() {
    return TheWindow().form.get();
}

void MakeTrackEffects(QWidget& mainWindow) {
    TrackEffects& w = TheWindow();
    if (w.form) return;
    w.form = std::make_unique<TFXForm>(&mainWindow);
    w.part = std::make_unique<FxEntryPart>(*w.form);
    ToolWindowsHub::Instance().AddPart(*w.part);
}

void DestroyTrackEffects() {
    TrackEffects& w = TheWindow();
    if (w.part) ToolWindowsHub::Instance().RemovePart(*w.part);
    w.part.reset();
    w.form.reset();
}

} // namespace qv2
