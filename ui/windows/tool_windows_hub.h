// The main window's tool-window entry, answered by every window of ui/windows together. A window installs
// itself here when it is made (the tool-window base does it) and may add a part: an object deriving from
// ToolWindowsEntry that overrides only the calls its window answers (the instrument editor's mode change, the
// mixer's layout ...). The hub hands each call to every part (Window, Wheel and the like to the first that
// answers), so that each window's code stays in its own folder.
#pragma once

#include <vector>

#include "ui/main/entries/tool_windows_entry.h"

namespace qv2 {

class ToolWindowBase;

class ToolWindowsHub final : public ToolWindowsEntry {
public:
    static ToolWindowsHub& Instance();

    // Installs the hub as the main window's entry (MakeWindows), and takes it out again.
    void Install();
    void Uninstall();

    void AddWindow(ToolWindowBase& window);
    void RemoveWindow(ToolWindowBase& window);
    // A part stays until it is removed; the caller owns it.
    void AddPart(ToolWindowsEntry& part);
    void RemovePart(ToolWindowsEntry& part);

    ToolWindowBase* Base(ToolWindow w) const;

    // Makes a window or dialog the first time a call needs it (the program makes them on first use, not at
    // start-up). Without a maker every window is taken to exist already.
    class Maker {
    public:
        virtual ~Maker() = default;
        virtual void Make(ToolWindow w) = 0;
        virtual void Make(ModalDialog d) = 0;
    };
    // The caller owns the maker; nullptr takes it away.
    void SetMaker(Maker* maker) { maker_ = maker; }

    // ---- ToolWindowsEntry ----
    QWidget* Window(ToolWindow w) const override;
    QWidget* Made(ToolWindow w) override;
    void Show(ToolWindow w) override;
    void Hide(ToolWindow w) override;
    void BringForward(ToolWindow w) override;
    void ApplyStayOnTop() override;
    bool Wheel(QWidget* activeWindow, QWheelEvent& event) override;
    bool LetsWheelThrough(QWidget* activeWindow) const override;
    void DisplayStep(int step) override;

    void InstrumentEditorModeChanged() override;
    void InstrumentEditorKeyImages() override;
    void InstrumentEditorToolbarStyle() override;
    void InstrumentEditorSampleList() override;
    void MixerLayout(bool compact) override;
    void MixerResize() override;
    void MixerMasterColumn() override;
    void MixerMeterPicture() override;
    void AutomationColors() override;
    void AmplificationLowered() override;
    void DrumsSampleList() override;
    void DrumsPatternEdit() override;
    void DrumsColumns() override;
    void DrumsPlayCursor() override;
    void DrumsChanged() override;
    void DrumsPatternsCleared() override;
    void DrumsMergeFloating() override;
    void DrumsToolbarStyle() override;
    void AutomationSelectCursorTrack() override;
    void AutomationFollowPattern() override;
    void AutomationResize() override;
    void AutomationShowTrack(int track) override;
    void ExportToolbarStyle() override;
    void SampleEditorToolbarStyle() override;
    void DisplayPaletteChanged() override;
    void UpdateInstrumentParams() override;
    void UpdateSampleParams() override;
    void ResetSampleView() override;
    void RedrawWave(int x0, int x1) override;
    void SampleEditorActivate() override;
    void ResetWaveBitmap() override;
    void ReleaseWaveBitmap() override;
    void ShowModuleMessage() override;
    void AutomationEnvelopeChanged() override;
    void InstrumentEnvelopesChanged() override;
    void SampleEditorReset() override;
    void InstrumentEditorRefresh() override;
    void MidiKeyCaptured(int key) override;
    void BrowserSongTreeChanged() override;
    void BrowserItemDeleted(BrowserItemKind kind, int instrument, int sample, bool xmMode) override;
    void BrowserItemRenamed(BrowserItemKind kind, int instrument, int sample, bool xmMode) override;
    void MixerRedrawTrack(int track) override;
    void TrackEffectChanged(int track) override;
    void RunDialog(ModalDialog dialog) override;
    void ShowSplash() override;

private:
    template <typename F>
    void EachPart(F&& f) const {
        // A copy: a call may add or remove parts (a window made on first use).
        const std::vector<ToolWindowsEntry*> parts = parts_;
        for (ToolWindowsEntry* p : parts) f(*p);
    }
    ToolWindowBase* BaseOf(const QWidget* window) const;
    // The maker's turn before a call that shows a window or runs a dialog.
    void Need(ToolWindow w) {
        if (maker_ != nullptr) maker_->Make(w);
    }
    void Need(ModalDialog d) {
        if (maker_ != nullptr) maker_->Make(d);
    }

    std::vector<ToolWindowBase*> windows_;
    std::vector<ToolWindowsEntry*> parts_;
    Maker* maker_ = nullptr;
};

} // namespace qv2
