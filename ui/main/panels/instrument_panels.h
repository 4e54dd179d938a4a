// The right-hand page control of the main window: the instrument page (number, name, list, tool bar), the
// native sample page (bank samples 0..255) and the XM sample page (samples 0..15 of the current instrument),
// with their popups. Values are shown with the controls' signals blocked, so showing writes nothing back;
// each edit writes the song and shows the values it changed. The two sample pages are built the first time
// they are shown (or a control is asked for by name): most starts show neither.
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/extensions/extension_host.h"
#include "core/ui_hooks.h"
#include "formats/samples/sample_commands.h"
#include "qv2/extension.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace qv2 {

class WaveClipboard;
struct SampleRows;

// The sample function of group 0 registered under tag, or nullptr.
const TSampleFunction* RegisteredSampleFunction(int tag);

// What the pages call in the main window and the tool windows.
struct PanelLinks {
    // The Edit and Rec. buttons: the instrument editor, the sample editor, the recorder.
    std::function<void()> openInstrumentEditor = [] {};
    std::function<void()> openSampleEditor = [] {};
    std::function<void()> openRecorder = [] {};
    // The instrument and sample editors show the current instrument or sample again.
    std::function<void()> updateInstrumentParams = [] {};
    std::function<void()> updateSampleParams = [] {};
    // Every press or page switch takes the focus from the controls.
    std::function<void()> dropFocus = [] {};
    // The processing popup's built-in items are the sample functions of group 0 registered here.
    std::function<const TSampleFunction*(int tag)> sampleFunction = RegisteredSampleFunction;
    // The items the extensions add to the processing popup, in the order they were loaded.
    std::function<std::vector<ExtensionSampleFunctionItem>()> extensionProcessingItems = [] {
        return ExtensionSampleFunctionItems();
    };
};

class InstrumentPanels : public QWidget {
public:
    enum Page { InstrumentPage = 0, SamplePage = 1, XMSamplePage = 2 };

    explicit InstrumentPanels(QWidget* parent = nullptr);
    ~InstrumentPanels() override;

    PanelLinks links;

    // The page shown: the instrument page, or the sample page of the mode.
    void showPage(Page page);
    Page page() const;
    void showSamplePage();
    // The controls follow the module mode (name lengths, pages).
    void applyModuleMode();

    // ---- The hooks the main window forwards ----
    void showInstrument(); // inbrtChange
    void showSample();     // snbrtChange
    void showXMSample();   // xsnbrtChange
    void fillInstrumentList(const std::vector<InstrumentListItem>& items, int selected);
    void instrumentRenamed(int instrument, std::string_view caption);
    void showInstrumentName(std::string_view name);
    void markInaudibleInstruments(const std::vector<int>& instruments);

    // ---- Commands (menus, buttons, keys) ----
    void loadSample(); // the Sample menu's Load of the mode
    void saveSample(); // the Sample menu's Save
    void copySample(WaveClipboard& clipboard);
    void pasteSample(const WaveClipboard& clipboard);

    // ---- Popups ----
    QMenu* instrumentListPopup() const { return ipopup_; }
    QMenu* instrumentLoadPopup() const { return iloadpopup_; }
    QMenu* instrumentPagePopup() const { return popup3_; }
    QMenu* samplePagePopup() const { return popup4_; }
    // The processing popup of the sample editor: the built-in items whose sample function is registered,
    // then the extensions' items. Filled again each time it opens (refreshProcessingPopup), each item
    // enabled by its function's channel needs.
    QMenu* processingPopup() const { return fxpopup_; }
    void refreshProcessingPopup();
    // A processing item chosen: the sample function of group 0 with this tag runs on the current sample,
    // when one is registered; any other tag does nothing.
    void runProcessing(int tag);

    // The controls, by their names (tests and the screenshot tool); every page is built first.
    template <class T>
    T* control(const char* name) {
        buildPage(SamplePage);
        buildPage(XMSamplePage);
        return findChild<T*>(QString::fromLatin1(name));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Controls;
    // Builds a sample page's controls and connects them, once; they show the current values when the page's
    // show function ran before.
    void buildPage(Page page);
    void buildInstrumentPage();
    void buildSamplePage();
    void buildXMSamplePage();
    // The toolbar, caption and rows both sample pages have; the page adds its own rows to the grid.
    QGridLayout* buildSampleRows(QVBoxLayout* v, Page own, SampleRows& rows, int noteRowAt);
    void buildPopups();
    QToolBar* makeToolBar(const char* name, Page own);
    QToolBar* makeSampleToolBar(const char* name, Page own);
    void addPage(QWidget* page, QMenu* popup);
    void connectInstrumentPage();
    void connectSamplePage();
    void connectXMSamplePage();
    void showStoredWhenEditsEnd(Page page);
    void showBeats();
    void showNativeVolume(int position, bool fromSlider);
    void showNativePanning(int value, bool fromSlider);
    void showNativeNote(int note);
    void showXMNote(int note);

    std::unique_ptr<Controls> c_;
    QStackedWidget* pages_ = nullptr;
    std::array<bool, 3> built_{true, false, false};
    std::array<bool, 3> shownBeforeBuilt_{};
    QMenu* ipopup_ = nullptr;
    QMenu* iloadpopup_ = nullptr;
    QMenu* popup3_ = nullptr;
    QMenu* popup4_ = nullptr;
    QMenu* fxpopup_ = nullptr;
};

// French or English by the interface language.
QString Tr(const char* french, const char* english);

} // namespace qv2
