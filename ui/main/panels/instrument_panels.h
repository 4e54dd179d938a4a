// The right-hand page control of the main window: the instrument page (number, name, list, tool bar), the
// native sample page (bank samples 0..255) and the XM sample page (samples 0..15 of the current instrument),
// with their popups. Values are shown with the controls' signals blocked, so showing writes nothing back;
// each edit writes the song and shows the values it changed.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/ui_hooks.h"
#include "formats/samples/sample_commands.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QToolBar;
class QToolButton;

namespace qv2 {

class WaveClipboard;

struct SampleFunctionEntry {
    SampleFunctionRoutine routine = nullptr;
    u32 flags = 0;
};

// What the pages call in the main window and the tool windows.
struct PanelLinks {
    std::function<void()> openInstrumentEditor = [] {};
    std::function<void()> openSampleEditor = [] {};
    std::function<void()> openRecorder = [] {};
    // The instrument and sample editors show the current instrument or sample again.
    std::function<void()> updateInstrumentParams = [] {};
    std::function<void()> updateSampleParams = [] {};
    // Every press or page switch takes the focus from the controls.
    std::function<void()> dropFocus = [] {};
    // A registered sample function of group 0 by tag (the processing popup's built-in items).
    std::function<std::optional<SampleFunctionEntry>(int tag)> sampleFunction = [](int) {
        return std::optional<SampleFunctionEntry>();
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
    // The processing popup of the sample editor: built-in items by their sample functions, then the
    // extensions' items.
    QMenu* processingPopup() const { return fxpopup_; }
    // Registers a processing item: group 0 built-ins by tag, or an extension's item (no action).
    void setProcessingItems(const std::vector<std::pair<int, std::string>>& extensionItems);

    // The controls, by their names (tests and the screenshot tool).
    template <class T>
    T* control(const char* name) const {
        return findChild<T*>(QString::fromLatin1(name));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Controls;
    void buildInstrumentPage();
    void buildSamplePage();
    void buildXMSamplePage();
    void buildPopups();
    QToolBar* makeToolBar(const char* name, Page own);
    QToolBar* makeSampleToolBar(const char* name, Page own);
    void addPage(QWidget* page, QMenu* popup);
    void connectInstrumentPage();
    void connectSamplePage();
    void connectXMSamplePage();
    void showBeats();
    void showNativeVolume(int position, bool fromSlider);
    void showNativePanning(int value, bool fromSlider);
    void showNativeNote(int note);
    void showXMNote(int note);

    std::unique_ptr<Controls> c_;
    QStackedWidget* pages_ = nullptr;
    QMenu* ipopup_ = nullptr;
    QMenu* iloadpopup_ = nullptr;
    QMenu* popup3_ = nullptr;
    QMenu* popup4_ = nullptr;
    QMenu* fxpopup_ = nullptr;
};

// French or English by the interface language.
QString Tr(const char* french, const char* english);

} // namespace qv2
