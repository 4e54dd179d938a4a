// The windows' refreshes after the options dialog's Apply, by the change flags.
#include "core/config_state.h"
#include "core/song_state.h"
#include "ui/main/glyphs/pattern_fonts.h"
#include "ui/main/main_form.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/options/config_form.h"

namespace qv2 {

void TConfigForm::RefreshWindows(u8 changes) {
    TQV2Form* form = Form();
    UiEntries& e = Entries();
    ToolWindowsEntry& windows = *e.toolWindows;
    const auto any = [changes](u8 flags) { return (changes & flags) != 0; };
    if (form != nullptr) form->BuildRecentFilesMenu();
    SelectFont(PatternFont);
    // The tool bars follow display flags 4 (icon colours) and 5 (flat buttons).
    if (form != nullptr) form->ApplyToolbarLook();
    windows.InstrumentEditorToolbarStyle();
    windows.SampleEditorToolbarStyle();
    windows.DrumsToolbarStyle();
    windows.ExportToolbarStyle();
    if (any(KeyboardChanged | ColorsChanged)) windows.InstrumentEditorKeyImages();
    if (any(ColorsChanged)) {
        // The display palette again, and every 8-bit image takes it.
        if (form != nullptr) form->RebuildPalettes();
        windows.DisplayPaletteChanged();
    }
    if (any(ColorsChanged | DisplayChanged | FontChanged)) {
        e.header->DrawOrderList();
        e.pattern->PatternViewRelayout();
    }
    if (any(MeterChanged | ColorsChanged | FontChanged)) windows.MixerMeterPicture();
    if (any(ColorsChanged | MeterChanged | FontChanged)) windows.AutomationColors();
    if (ModuleMode == 0) windows.DrumsPatternEdit();
    windows.InstrumentEditorSampleList();
}

} // namespace qv2
