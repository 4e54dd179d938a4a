/*
 * Creates and destroys the single instrument editor and connects it to the tool-window hub. The
 * hub calls an InstrumentEditorPart, which forwards each call to the form it holds by reference.
 * Both objects live in one static Made, so the part must be registered after the form exists and
 * removed before the form goes.
 */
#include "ui/windows/instrument_editor/instrument_editor_install.h"

#include <memory>

#include "ui/main/program/static_owned.h"
#include "ui/windows/instrument_editor/instrument_editor.h"
#include "ui/windows/tool_windows_hub.h"

namespace qv2 {

namespace {

class InstrumentEditorPart final : public ToolWindowsEntry {
public:
    explicit InstrumentEditorPart(TIParamForm& form) : form_(form) {}

    void InstrumentEditorModeChanged() override { form_.ApplyModuleMode(); }
    // A display change may change the tool bar's icon set as well as the key colours.
    void InstrumentEditorKeyImages() override {
        form_.BuildKeyboardImages();
        form_.ApplyToolbarStyle();
    }
    void InstrumentEditorToolbarStyle() override { form_.ApplyToolbarStyle(); }
    void InstrumentEditorSampleList() override { form_.FillSampleList(); }
    void UpdateInstrumentParams() override { form_.UpdateInstrumentParams(); }
    // The current sample changed, from whatever window: the sample list and the piano follow it.
    void UpdateSampleParams() override { form_.ShowCurrentSample(); }
    void InstrumentEditorRefresh() override { form_.UpdateInstrumentParams(); }
    void InstrumentEnvelopesChanged() override { form_.RefreshEnvelopePage(3); }

private:
    // A plain reference: the form has to outlive this part.
    TIParamForm& form_;
};

struct Made {
    StaticOwned<TIParamForm> form;
    // Declared after the form because members are destroyed in reverse order, so the part goes
    // first.
    std::unique_ptr<InstrumentEditorPart> part;
};

Made& made() {
    static Made m;
    return m;
}

} // namespace

void MakeInstrumentEditor(QWidget& mainWindow) {
    Made& m = made();
    m.form = std::make_unique<TIParamForm>(&mainWindow);
    m.part = std::make_unique<InstrumentEditorPart>(*m.form);
    ToolWindowsHub::Instance().AddPart(*m.part);
    // The mode decides which controls are enabled and which tab shows, so it is applied before the
    // instrument's values are filled in.
    m.form->ApplyModuleMode();
    m.form->UpdateInstrumentParams();
}

// Takes the part out of the hub first, so no call can reach a form being destroyed. A repeated
// call finds no part and skips the removal.
void DestroyInstrumentEditor() {
    Made& m = made();
    if (m.part) ToolWindowsHub::Instance().RemovePart(*m.part);
    m.part.reset();
    m.form.reset();
}

TIParamForm* InstrumentEditor() {
    return made().form.get();
}

} // namespace qv2
