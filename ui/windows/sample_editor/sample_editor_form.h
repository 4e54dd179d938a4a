// The sample editor ("Samples"): the current sample's header controls, a tool bar, the wave box and a status
// bar of four panels. It edits the sample in place: name, bit depth, channels, rate and loop type, the loop
// points dragged on the waveform, and cut, copy and paste of its frames through the clipboard's audio.
//
// The box is W × H: W = client width − 12 rounded down to a multiple of 4, H = client height − 86; the header
// takes the top row, the tool bar the next, the status bar the bottom. Minimum client size 414 × 128 (wider
// where the header row needs it in the system font).
#pragma once

#include <QLabel>
#include <QToolBar>

#include <array>

#include "ui/main/panels/system_wave_clipboard.h"
#include "ui/windows/sample_editor/logic/wave_editor.h"
#include "ui/windows/tool_window.h"

class QMenu;
class QToolButton;

namespace qv2 {

class SampleHeaderPanel;
class WaveBox;

class SampleEditorForm final : public ToolWindowBase {
    Q_OBJECT
public:
    explicit SampleEditorForm(QWidget* mainWindow);
    ~SampleEditorForm() override;

    // ---- The main window's calls ----
    void UpdateSampleParams();
    void ResetSampleView();
    void RedrawWave(int x0, int x1);
    void FormActivate();
    void ApplyToolbarStyle();
    void ResetWaveBitmap();
    bool Wheel(QWheelEvent& event) override;
    void DisplayStep(int step) override;

    // ---- Commands (tool bar, menus, keys) ----
    void Cut();
    void Copy();
    void Paste();
    void SelectAll();
    void ZoomIn();
    void ZoomOut();
    void ZoomOneToOne();
    void ZoomSelection();
    void SeeEverything();
    // The window's editor keys: true when the key was used.
    bool Key(std::uint8_t scan, bool ctrl, bool shift, bool alt);

    WaveEditor& Editor() { return editor_; }
    WaveBox& Box() { return *box_; }
    SampleHeaderPanel& Header() { return *header_; }
    QToolBar& Tools() { return *tools_; }
    QMenu& WaveMenu() { return *popup1_; }
    const std::array<QLabel*, 4>& StatusPanels() const { return status_; }
    // Loads a dropped file into the current sample (a failed load keeps the sample).
    bool DropFile(const QString& path);

protected:
    void DefaultPlacement() override;
    void Activated(bool active) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildToolBar();
    void buildWaveMenu();
    void setTexts();
    void layoutParts();
    // The main window's sample page shows the sample again without moving this view.
    void showOnMainWindow();
    void afterDataChange(bool newView);

    WaveEditor editor_;
    SampleHeaderPanel* header_;
    QToolBar* tools_;
    QToolButton* modify_ = nullptr;
    WaveBox* box_;
    QWidget* statusBar_;
    std::array<QLabel*, 4> status_{};
    QMenu* popup1_ = nullptr;
    QAction* pasteAction_ = nullptr;
    SystemWaveClipboard clipboard_;
    bool keepView_ = false;
};

} // namespace qv2
