/*
 * Puts the instrument and sample pages, the logo area and the time box into the main form, and
 * passes the main window's calls on to them. Constructing the one MainPanels object links the
 * pages to the tool windows and installs it as Entries().panels; from then on page switches,
 * number changes, commands and display steps arrive through that entry. Sample copy and paste
 * share one clipboard member. Destroying the object hands the entry back to a default one, so the
 * main window can still call through it.
 */
#include "ui/main/panels/main_panels.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

#include "core/config_state.h"
#include "core/song_state.h"
#include "formats/samples/sample_commands.h"
#include "ui/main/displays/logo_area.h"
#include "ui/main/main_form.h"
#include "ui/main/panels/instrument_panels.h"
#include "ui/main/panels/system_wave_clipboard.h"
#include "ui/main/program/static_owned.h"
#include "ui/main/services/qt_prompter.h"
#include "ui/main/ui_entries.h"

namespace qv2 {

namespace {

// The three widget pointers do not own: the widgets belong to their Qt parents in the form. The
// destructor therefore only gives the entry back, and the object must not be called once the
// form's widgets are gone.
class MainPanels final : public PanelsEntry {
public:
    explicit MainPanels(TQV2Form& form) {
        QTabWidget& tabs = form.Page();
        tabs.tabBar()->hide();
        auto* layout = new QVBoxLayout(&form.InstrumentPage()); // owned by the page
        layout->setContentsMargins(0, 0, 0, 0);
        // The smart pointer holds the pages until addWidget gives them to the layout's page, which
        // then deletes them as its child.
        auto panels = std::make_unique<InstrumentPanels>();
        panels_ = panels.get();
        layout->addWidget(panels.release());
        panels_->links.dropFocus = [] { LeaveEditorsForDialog(); };
        // The editors and the recorder are tool windows: Show makes one the first time it is asked for; a
        // refresh reaches only a window that exists (one made later reads the song as it then is).
        panels_->links.openInstrumentEditor = [] {
            Entries().toolWindows->Show(ToolWindow::InstrumentEditor);
        };
        panels_->links.openSampleEditor = [] { Entries().toolWindows->Show(ToolWindow::SampleEditor); };
        panels_->links.openRecorder = [] { Entries().toolWindows->Show(ToolWindow::Recorder); };
        panels_->links.updateInstrumentParams = [] { Entries().toolWindows->UpdateInstrumentParams(); };
        panels_->links.updateSampleParams = [] { Entries().toolWindows->UpdateSampleParams(); };

        auto logo = std::make_unique<LogoArea>(&form.LogoArea());
        logo_ = logo.release(); // owned by the frame
        logo_->move(2, 2);
        logo_->onPress = [] { LeaveEditorsForDialog(); };
        logo_->onAbout = [] { Entries().toolWindows->RunDialog(ModalDialog::About); };
        logo_->show();
        auto time = std::make_unique<TimeBox>(&form.TimeBox());
        time_ = time.release(); // owned by the frame
        time_->show();
        // Installed only when panels_, logo_ and time_ are all set, because the entry's methods
        // use them without a null check.
        Entries().panels = this;
        panels_->applyModuleMode();
    }
    ~MainPanels() override {
        // If MakePanels runs while an object exists, the new one is constructed, and installs
        // itself, before the old one is destroyed. Without this test the old destructor would
        // replace the new entry with the default.
        if (Entries().panels == this) ResetEntriesPanels();
    }
    MainPanels(const MainPanels&) = delete;
    MainPanels& operator=(const MainPanels&) = delete;

    void ShowInstrumentPage() override {
        panels_->applyModuleMode();
        panels_->showPage(InstrumentPanels::InstrumentPage);
    }
    void ShowSamplePage() override { panels_->showSamplePage(); }
    // Tests for "not the instrument page" because there are two sample pages, one for each kind of
    // module.
    bool SamplePageShown() const override { return panels_->page() != InstrumentPanels::InstrumentPage; }
    void InstrumentNumberChanged() override { panels_->showInstrument(); }
    void SampleNumberChanged() override { panels_->showSample(); }
    void XmSampleNumberChanged() override { panels_->showXMSample(); }
    void FillInstrumentList(const std::vector<InstrumentListItem>& items, int selected) override {
        panels_->fillInstrumentList(items, selected);
    }
    void InstrumentRenamed(int instrument, std::string_view caption) override {
        panels_->instrumentRenamed(instrument, caption);
    }
    void ShowInstrumentName(std::string_view name) override { panels_->showInstrumentName(name); }
    void MarkInaudibleInstruments(const std::vector<int>& instruments) override {
        panels_->markInaudibleInstruments(instruments);
    }
    void BindSampleMenu(bool) override {} // the Sample menu's Load and Save ask the mode when they run
    bool CurrentSampleHasData() const override { return qv2::CurrentSampleHasData(); }
    bool ClipboardHasWave() const override { return clipboard_.hasWave(); }
    // A command not listed here is ignored. Copy and paste must be given the same clipboard_ that
    // ClipboardHasWave asks, or the answer would not match what a paste finds.
    void Run(Cmd cmd) override {
        switch (cmd) {
        case Cmd::InstrumentNew: NewInstrumentCommand(); break;
        case Cmd::InstrumentLoad: LoadInstrumentCommand(false); break;
        case Cmd::InstrumentSave: SaveInstrumentCommand(); break;
        case Cmd::InstrumentDelete: DeleteInstrumentCommand(); break;
        case Cmd::SampleLoad: panels_->loadSample(); break;
        case Cmd::SampleSave: panels_->saveSample(); break;
        case Cmd::SampleCopy: panels_->copySample(clipboard_); break;
        case Cmd::SamplePaste: panels_->pasteSample(clipboard_); break;
        case Cmd::SampleDelete: DeleteSampleCommand(); break;
        default: break;
        }
    }

    QMenu* SampleMenu() const override { return panels_->samplePagePopup(); }
    QMenu* ProcessingMenu() const override { return panels_->processingPopup(); }

    void SetDisplayMode(int mode) override { logo_->SetDisplayMode(mode); }
    // Display modes 0 and 1 draw nothing in this step; the scopes start at mode 2.
    void DisplayStep1() override {
        if (DisplayMode >= 2) logo_->DrawScopes();
    }
    void DisplayStep4() override { time_->UpdateTime(); }
    void DisplayControl(u32 param) override { ApplyDisplayControl(*logo_, param); }
    void RestartTimeDisplay() override { time_->Restart(); }
    void RefreshColours() override {
        logo_->RefreshColours();
        time_->RefreshColours();
    }

private:
    // Only declared here, since its body needs defaultPanels, which is defined after the class.
    static void ResetEntriesPanels();
    InstrumentPanels* panels_ = nullptr;
    LogoArea* logo_ = nullptr;
    TimeBox* time_ = nullptr;
    SystemWaveClipboard clipboard_;
};

// Has static storage, so its address stays usable as the entry after the panels are destroyed.
PanelsEntry defaultPanels;

void MainPanels::ResetEntriesPanels() {
    Entries().panels = &defaultPanels;
}

// The holder is made on the first call rather than at program start, so it does not depend on the
// order in which other files' statics are built.
StaticOwned<MainPanels>& made() {
    static StaticOwned<MainPanels> panels;
    return panels;
}

} // namespace

void MakePanels(TQV2Form& form) {
    made() = std::make_unique<MainPanels>(form);
}

void DestroyPanels() {
    made().reset();
}

} // namespace qv2
