// The program's UiHooks: the main window's own hooks go to TQV2Form, the others to the entries of the windows
// that show them (ui_entries.h), which do nothing until those windows exist.
#pragma once

#include "core/ui_hooks.h"
#include "ui/main/menus/extension_menu_view.h"

namespace qv2 {

// A forward declaration is enough here, as the class holds just a reference; the source file
// includes the form's header.
class TQV2Form;

class ProgramHooks final : public UiHooks {
public:
    // Keeps a reference without owning the form, so the form has to outlive this object and every
    // call made through it.
    explicit ProgramHooks(TQV2Form& form) : form_(form) {}

    bool patternWindowExists() const override;

    // ---- Main window ----
    void setMainCaption(std::string_view caption) override;
    void setStatusText(std::string_view text) override;
    void clearStatusText() override;
    void applyModuleMode() override;
    void tracksChanged() override;
    // This hook and the next three, up to drawOrderList(), go to the panels and header entries and
    // not to the form, although they stand in the main window's group.
    void instrumentNumberChanged() override;
    void sampleNumberChanged() override;
    void xmSampleNumberChanged() override;
    void drawOrderList() override;
    void buildRecentFilesMenu() override;
    void moduleChanged(bool xmMode, int bpmControl, std::string_view bpmLabel) override;
    void fillInstrumentList(const std::vector<InstrumentListItem>& items, int selected) override;
    void instrumentRenamed(int instrument, std::string_view caption) override;
    void showInstrumentName(std::string_view name) override;
    void markInaudibleInstruments(const std::vector<int>& instruments) override;
    // Reaches the form and the tool windows; drumsSampleListChanged() reaches the tool windows
    // alone.
    void drumsChanged() override;
    void drumsSampleListChanged() override;
    void transportChanged(int mode) override;
    void patternViewReset() override;
    void patternViewRelayout() override;
    void trackHeadersChanged() override;
    void patternSelected() override;
    void songTempoChanged() override;

    // ---- Other windows ----
    void showModuleMessage() override;
    void patternReplaced() override;
    void automationEnvelopeChanged() override;
    void showTrackEffectsWindow() override;
    void effectViewsChanged(int track) override;
    void instrumentEnvelopesChanged() override;
    void sampleEditorReset() override;
    void instrumentEditorRefresh() override;
    void browserSongTreeChanged() override;
    void browserItemDeleted(BrowserItemKind kind, int instrument, int sample, bool xmMode) override;
    void browserItemRenamed(BrowserItemKind kind, int instrument, int sample, bool xmMode) override;

    // ---- Audio output and MIDI input ----
    void soundMenuChecked(bool on) override;
    void midiMenuChecked(bool on) override;
    void midiLiveNote(u32 wParam, u32 lParam) override;
    void midiAdvanceCursor() override;
    void midiKeyCaptured(int key) override;
    void toggleEditMode() override;
    void addStepChanged() override;

    void busy(bool on) override;
    // Gives position and maximum together and so needs no setup first, unlike the progress calls
    // of the extensions below.
    void progress(int position, int max) override;

    // ---- Extensions ----
    void extensionMenusChanged() override;
    void openModuleCommand() override;
    void repaintMainWindowNow() override;
    // Comes first in a run: it sets maximum and step and puts the bar back to 0, after which
    // progressStep() or progressPosition() moves it. A step without any setup adds 1 and keeps
    // whatever maximum the bar has.
    void progressSetup(int max, int step) override;
    void progressPosition(int position) override;
    void progressStep() override;
    // Read anew on each call and not stored, because Qt can replace a native window, for example
    // when the window's flags change.
    u64 mainWindowId() const override;

private:
    TQV2Form& form_;
    // Kept between calls, so that each rebuild works on the same view object.
    ExtensionMenuView extensionMenus_;
    int progressStep_ = 1; // HostProgressStep's step
};

} // namespace qv2
