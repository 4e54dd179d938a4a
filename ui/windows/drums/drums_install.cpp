/*
 * Creates and destroys the drums window and connects it to the rest of the program. Calls to the
 * tool-window hub reach DrumsPart, which passes them on to the form, and key presses reach
 * DrumsKey through a handler set for the window. The part holds a plain reference to the form, so
 * it has to be made after the form and go before it.
 */
#include "ui/windows/drums/drums_install.h"

#include <memory>

#include "ui/main/keyboard/keyboard_module.h"
#include "ui/main/program/static_owned.h"
#include "ui/windows/drums/drums_form.h"
#include "ui/windows/tool_windows_hub.h"

namespace qv2 {

namespace {

// The main window's calls that reach the drums window.
class DrumsPart final : public ToolWindowsEntry {
public:
    explicit DrumsPart(TDrumsForm& form) : form_(form) {}

    void DrumsSampleList() override { form_.RefillSampleList(); }
    void DrumsPatternEdit() override { form_.ShowCurrentPattern(); }
    void DrumsColumns() override { form_.Relayout(); }
    void DrumsPlayCursor() override { form_.DrawPlayCursor(); }
    void DrumsChanged() override { form_.PatternChanged(); }
    void DrumsPatternsCleared() override { form_.PatternsCleared(); }
    void DrumsMergeFloating() override { form_.MergeFloating(); }
    void DrumsToolbarStyle() override { form_.ApplyToolbarStyle(); }

private:
    TDrumsForm& form_;
};

StaticOwned<TDrumsForm> form;
std::unique_ptr<DrumsPart> part;

} // namespace

void MakeDrumsWindow(QWidget& mainWindow) {
    form = std::make_unique<TDrumsForm>(&mainWindow);
    part = std::make_unique<DrumsPart>(*form);
    ToolWindowsHub::Instance().AddPart(*part);
    // The handler looks up the static form at each key, so DestroyDrumsWindow takes it away before
    // the form is reset.
    SetWindowKeyHandler(form.get(), [](u8 scan, KeyModifiers mods) { return form->DrumsKey(scan, mods); });
}

void DestroyDrumsWindow() {
    // Makes a second call, or one before the window was made, do nothing.
    if (!form) return;
    SetWindowKeyHandler(form.get(), nullptr);
    ToolWindowsHub::Instance().RemovePart(*part);
    part.reset();
    form.reset();
}

TDrumsForm* DrumsWindow() {
    return form.get();
}

} // namespace qv2
