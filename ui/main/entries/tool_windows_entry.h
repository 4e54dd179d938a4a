// The tool windows and dialogs the main window reaches: instrument editor, sample editor, mixer, track
// effects, automation, drums, browser, recorder, and the modal dialogs. The tool-window hub of ui/windows
// answers it for every window that exists (ui/windows/tool_windows_hub.h); a window that does not exist yet
// is not shown and its calls do nothing.
#pragma once

#include "core/ui_hooks.h"

class QWheelEvent;
class QWidget;

namespace qv2 {

// The tool windows, numbered as TopWindows and WindowPositions (the pattern window is 1).
enum class ToolWindow : int {
    Pattern = 1,
    Drums = 2,
    InstrumentEditor = 3,
    SampleEditor = 4,
    Automation = 5,
    Mixer = 6,
    TrackEffects = 7,
    Browser = 8,
    Recorder = 9, // no TopWindows entry
    Groove = 10,  // a tool window of the drums window: no TopWindows or WindowPositions entry
};

enum class ModalDialog : int { Configuration, Parameters, Cleanup, About };

class ToolWindowsEntry {
public:
    virtual ~ToolWindowsEntry() = default;

    // ---- Any tool window ----
    // The window's widget, or nullptr while it does not exist.
    virtual QWidget* Window(ToolWindow /*w*/) const { return nullptr; }
    bool Exists(ToolWindow w) const { return Window(w) != nullptr; }
    // The window, made now when the program makes it on first use and it does not exist yet.
    virtual QWidget* Made(ToolWindow w) { return Window(w); }
    virtual void Show(ToolWindow /*w*/) {}
    virtual void Hide(ToolWindow /*w*/) {}
    // Shows the window when hidden, raises and activates it.
    virtual void BringForward(ToolWindow /*w*/) {}
    // Every tool window takes its stay-on-top style from TopWindows again (the always-visible-windows
    // dialog).
    virtual void ApplyStayOnTop() {}

    // ---- Calls the main window makes ----
    virtual void InstrumentEditorModeChanged() {} // adapts to ModuleMode
    virtual void InstrumentEditorKeyImages() {}   // rebuilds the key images (display change)
    // The options dialog: the instrument editor's tool-bar look and its sample list again.
    virtual void InstrumentEditorToolbarStyle() {}
    virtual void InstrumentEditorSampleList() {}
    virtual void MixerLayout(bool /*compact*/) {}
    virtual void MixerResize() {}
    virtual void MixerMasterColumn() {}
    // The meter style, colours 4 and 5 or the palette changed (the options dialog): the mixer builds its
    // meter picture again and repaints.
    virtual void MixerMeterPicture() {}
    // Applied colours (the options dialog): the automation window takes the colour table again and repaints
    // its box and track strip.
    virtual void AutomationColors() {}
    // The mixer's automatic gain lowered `Amplification`: the options dialog's gain control shows it while
    // the dialog is visible.
    virtual void AmplificationLowered() {}
    virtual void DrumsSampleList() {}
    virtual void DrumsPatternEdit() {} // the drums window shows CurDrumPattern (order list, following)
    virtual void DrumsColumns() {}     // the drums window re-lays out (speed change with drums on)
    virtual void DrumsPlayCursor() {}  // the drum row being played changed (the pattern editor's follow step)
    virtual void DrumsChanged() {}     // a drum pattern was replaced (pattern file), or the colours changed
    virtual void DrumsPatternsCleared() {} // the song's patterns were cleared: floating drum notes go
    virtual void DrumsMergeFloating() {}   // before a module save or export: floating drum notes land
    virtual void DrumsToolbarStyle() {}    // flat buttons or not (display flag 5)
    virtual void AutomationSelectCursorTrack() {}
    virtual void AutomationFollowPattern() {}
    virtual void AutomationResize() {}
    // The automation window shows this track (the track-effects window's "Automation" button) and comes
    // forward.
    virtual void AutomationShowTrack(int /*track*/) {}
    virtual void ExportToolbarStyle() {}
    virtual void SampleEditorToolbarStyle() {}
    // The options dialog's Apply rebuilt the display palette: the windows holding 8-bit images (the sample
    // editor's wave, the recorder's) take its colour table again and repaint.
    virtual void DisplayPaletteChanged() {}
    // The instrument and sample pages changed the current instrument or sample: the editors show it again.
    virtual void UpdateInstrumentParams() {}
    virtual void UpdateSampleParams() {}
    // The sample editor: the whole sample in view again from its first frame (new data); columns x0..x1 of
    // the waveform drawn again (0, 0: all of it); its header controls loaded again; its image takes the
    // rebuilt display palette (ResetWaveBitmap), or lets go of it before the palette is rebuilt
    // (ReleaseWaveBitmap).
    virtual void ResetSampleView() {}
    virtual void RedrawWave(int /*x0*/, int /*x1*/) {}
    virtual void SampleEditorActivate() {}
    virtual void ResetWaveBitmap() {}
    virtual void ReleaseWaveBitmap() {}
    // The UiHooks that reach these windows, under the same names.
    virtual void ShowModuleMessage() {}
    virtual void AutomationEnvelopeChanged() {}
    virtual void InstrumentEnvelopesChanged() {}
    virtual void SampleEditorReset() {}
    virtual void InstrumentEditorRefresh() {}
    virtual void MidiKeyCaptured(int /*key*/) {}
    virtual void BrowserSongTreeChanged() {}
    virtual void BrowserItemDeleted(BrowserItemKind, int /*instrument*/, int /*sample*/, bool /*xmMode*/) {}
    virtual void BrowserItemRenamed(BrowserItemKind, int /*instrument*/, int /*sample*/, bool /*xmMode*/) {}
    // The engine's notices for these windows: a mixer track to redraw, a track effect that changed.
    virtual void MixerRedrawTrack(int /*track*/) {}
    virtual void TrackEffectChanged(int /*track*/) {}
    // The display refresh's steps for the tool windows: 2 mixer levels, 3 sample editor play cursors,
    // 6 automation play line and track-effect parameters (native mode), 7 instrument editor live display,
    // 8 the About box's animation. Each does nothing while its window does not exist or is hidden.
    virtual void DisplayStep(int /*step*/) {}

    // ---- Mouse wheel, routed by the active window ----
    // True when the active window took the wheel.
    virtual bool Wheel(QWidget* /*activeWindow*/, QWheelEvent& /*event*/) { return false; }
    // True when the active window handles the wheel as Qt delivers it (the browser's lists).
    virtual bool LetsWheelThrough(QWidget* /*activeWindow*/) const { return false; }

    // ---- Modal dialogs and the splash window ----
    virtual void RunDialog(ModalDialog /*dialog*/) {}
    virtual void ShowSplash() {}
};

} // namespace qv2
