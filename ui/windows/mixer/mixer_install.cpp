#include "ui/windows/mixer/mixer_install.h"

#include <memory>

#include "ui/windows/mixer/mixer_window.h"
#include "ui/windows/tool_windows_hub.h"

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
    TMixerForm& form_;
};

struct Mixer {
    std::unique_ptr<TMixerForm> form;
    std::unique_ptr<MixerEntryPart> part;
};

Mixer& TheMixer() {
    static Mixer mixer;
    return mixer;
}

} // namespace

TMixerForm* MixerForm() {
    return TheMixer().form.get();
}

void MakeMixer(QWidget& mainWindow) {
    Mixer& m = TheMixer();
    if (m.form) return;
    m.form = std::make_unique<TMixerForm>(&mainWindow);
    m.part = std::make_unique<MixerEntryPart>(*m.form);
    ToolWindowsHub::Instance().AddPart(*m.part);
}

void DestroyMixer() {
    Mixer& m = TheMixer();
    if (m.part) ToolWindowsHub::Instance().RemovePart(*m.part);
    m.part.reset();
    m.form.reset();
}

} // namespace qv2
