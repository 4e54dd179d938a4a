#include "ui/windows/sample_editor/sample_editor_part.h"

#include <QPointer>

#include <memory>

#include "ui/main/keyboard/keyboard_module.h"
#include "ui/windows/sample_editor/sample_editor_form.h"
#include "ui/windows/tool_windows_hub.h"

namespace qv2 {

namespace {

// The sample editor's calls of the main window's tool-window entry.
class SampleEditorPart final : public ToolWindowsEntry {
public:
    explicit SampleEditorPart(SampleEditorForm& form) : form_(form) {}

    void UpdateSampleParams() override { form_.UpdateSampleParams(); }
    void SampleEditorReset() override {
        form_.FormActivate();
        form_.ResetSampleView();
    }
    void SampleEditorToolbarStyle() override { form_.ApplyToolbarStyle(); }
    void ResetSampleView() override { form_.ResetSampleView(); }
    void RedrawWave(int x0, int x1) override { form_.RedrawWave(x0, x1); }
    void SampleEditorActivate() override { form_.FormActivate(); }
    void ResetWaveBitmap() override { form_.ResetWaveBitmap(); }
    void DisplayPaletteChanged() override { form_.ResetWaveBitmap(); }
    void ReleaseWaveBitmap() override {} // the image holds no handle of the palette

private:
    SampleEditorForm& form_;
};

struct Made {
    // Owned by the main window, as its child; gone with it even when the program ends without DestroyWindows.
    QPointer<SampleEditorForm> form;
    std::unique_ptr<SampleEditorPart> part;
};

Made& made() {
    static Made m;
    return m;
}

} // namespace

void MakeSampleEditor(QWidget& mainWindow) {
    Made& m = made();
    m.form = new SampleEditorForm(&mainWindow); // owned by the main window
    m.part = std::make_unique<SampleEditorPart>(*m.form);
    ToolWindowsHub::Instance().AddPart(*m.part);
    SampleEditorForm* form = m.form;
    SetWindowKeyHandler(form, [form](u8 scan, KeyModifiers mods) {
        return form->Key(scan, mods.ctrl, mods.shift, mods.alt);
    });
}

void DestroySampleEditor() {
    Made& m = made();
    if (m.part) ToolWindowsHub::Instance().RemovePart(*m.part);
    m.part.reset();
    if (!m.form) return;
    SetWindowKeyHandler(m.form, nullptr);
    delete m.form.data();
}

SampleEditorForm* SampleEditor() {
    return made().form;
}

} // namespace qv2
