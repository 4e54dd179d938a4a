/*
 * Routes each call of the main window to the windows and parts registered here. Two lists hold the
 * state: windows built on the tool-window base, found by their index or address, and parts, asked
 * in the order they were added. Calls about one window go to its base if it has one and otherwise
 * to the parts; refresh steps and the stay-on-top style go to both lists, and the editor-specific
 * calls to the parts alone. Calls that need a window or dialog to exist let the maker run first,
 * so that what it registers is found by the same call.
 */
#include "ui/windows/tool_windows_hub.h"

#include <algorithm>

#include "ui/main/ui_entries.h"
#include "ui/windows/tool_window.h"

namespace qv2 {

// Built at the first call, so a window's constructor can register whether or not Install has run.
ToolWindowsHub& ToolWindowsHub::Instance() {
    static ToolWindowsHub hub;
    return hub;
}

void ToolWindowsHub::Install() {
    Entries().toolWindows = this;
}

void ToolWindowsHub::Uninstall() {
    // Another entry installed in the meantime stays in place.
    if (Entries().toolWindows == this) {
        // Static, because the entry keeps a pointer to it after this function returns; callers
        // then reach the base class's own answers instead of a null pointer.
        static ToolWindowsEntry none;
        Entries().toolWindows = &none;
    }
}

// A window already in the list is not added again, so it gets each display step once.
void ToolWindowsHub::AddWindow(ToolWindowBase& window) {
    if (std::find(windows_.begin(), windows_.end(), &window) == windows_.end()) windows_.push_back(&window);
}

// The base's destructor calls this, when the derived window is already gone: only the address is
// used. An address that is not in the list changes nothing.
void ToolWindowsHub::RemoveWindow(ToolWindowBase& window) {
    std::erase(windows_, &window);
}

void ToolWindowsHub::AddPart(ToolWindowsEntry& part) {
    // A part listed twice would get every call twice, for example opening its dialog two times for
    // one RunDialog.
    if (std::find(parts_.begin(), parts_.end(), &part) == parts_.end()) parts_.push_back(&part);
}

void ToolWindowsHub::RemovePart(ToolWindowsEntry& part) {
    std::erase(parts_, &part);
}

// If two windows share an index, the one registered first answers.
ToolWindowBase* ToolWindowsHub::Base(ToolWindow w) const {
    for (ToolWindowBase* b : windows_)
        if (b->Index() == w) return b;
    return nullptr;
}

// Null, or a window not built on the base, gives nullptr, and the caller then turns to the parts.
ToolWindowBase* ToolWindowsHub::BaseOf(const QWidget* window) const {
    for (ToolWindowBase* b : windows_)
        if (b == window) return b;
    return nullptr;
}

// Asking does not make the window: before its first use the answer is nullptr, unless a part
// supplies one. Made is the call that runs the maker first.
QWidget* ToolWindowsHub::Window(ToolWindow w) const {
    if (ToolWindowBase* b = Base(w)) return b;
    for (ToolWindowsEntry* p : parts_)
        if (QWidget* window = p->Window(w)) return window;
    return nullptr;
}

QWidget* ToolWindowsHub::Made(ToolWindow w) {
    Need(w);
    return Window(w);
}

void ToolWindowsHub::Show(ToolWindow w) {
    // The maker must run before the lookup: a new window registers in its constructor, so Base
    // finds it only afterwards.
    Need(w);
    if (ToolWindowBase* b = Base(w))
        b->ShowWindow();
    else
        EachPart([w](ToolWindowsEntry& p) { p.Show(w); });
}

// No maker here, as a window that does not exist yet has nothing to hide.
void ToolWindowsHub::Hide(ToolWindow w) {
    if (ToolWindowBase* b = Base(w))
        b->HideWindow();
    else
        EachPart([w](ToolWindowsEntry& p) { p.Hide(w); });
}

void ToolWindowsHub::BringForward(ToolWindow w) {
    Need(w);
    // With a base window the parts are not told; without one, each part gets the index and has to
    // check whether it is its own.
    if (ToolWindowBase* b = Base(w))
        b->BringForward();
    else
        EachPart([w](ToolWindowsEntry& p) { p.BringForward(w); });
}

void ToolWindowsHub::ApplyStayOnTop() {
    // Changing the style can hide and show a window, and its handlers may register others. Walking
    // a copy keeps the loop valid when the list grows; the windows in the copy must live until the
    // loop ends.
    const std::vector<ToolWindowBase*> windows = windows_;
    for (ToolWindowBase* b : windows) b->ApplyStayOnTop();
    EachPart([](ToolWindowsEntry& p) { p.ApplyStayOnTop(); });
}

bool ToolWindowsHub::Wheel(QWidget* activeWindow, QWheelEvent& event) {
    // A base window's answer is final: if it returns false, the parts are not asked.
    if (ToolWindowBase* b = BaseOf(activeWindow)) return b->Wheel(event);
    // The first part that takes the event ends the search, so the order in which parts were added
    // decides.
    for (ToolWindowsEntry* p : parts_)
        if (p->Wheel(activeWindow, event)) return true;
    return false;
}

bool ToolWindowsHub::LetsWheelThrough(QWidget* activeWindow) const {
    if (ToolWindowBase* b = BaseOf(activeWindow)) return b->LetsWheelThrough();
    // With no parts the result is false.
    return std::any_of(parts_.begin(), parts_.end(),
                       [activeWindow](ToolWindowsEntry* p) { return p->LetsWheelThrough(activeWindow); });
}

void ToolWindowsHub::DisplayStep(int step) {
    // A copy, as in ApplyStayOnTop: a window that registers during a step gets its first step at
    // the next call. A window that also has a part gets the step twice, once through each list.
    const std::vector<ToolWindowBase*> windows = windows_;
    for (ToolWindowBase* b : windows) b->DisplayStep(step);
    EachPart([step](ToolWindowsEntry& p) { p.DisplayStep(step); });
}

// The calls every part may answer: each part gets each call.
void ToolWindowsHub::InstrumentEditorModeChanged() {
    EachPart([](ToolWindowsEntry& p) { p.InstrumentEditorModeChanged(); });
}
void ToolWindowsHub::InstrumentEditorKeyImages() {
    EachPart([](ToolWindowsEntry& p) { p.InstrumentEditorKeyImages(); });
}
void ToolWindowsHub::InstrumentEditorToolbarStyle() {
    EachPart([](ToolWindowsEntry& p) { p.InstrumentEditorToolbarStyle(); });
}
void ToolWindowsHub::InstrumentEditorSampleList() {
    EachPart([](ToolWindowsEntry& p) { p.InstrumentEditorSampleList(); });
}
// From here to the end, a call without Need reaches just the parts present at that moment; a part
// added later is not told and must read the current state itself.
void ToolWindowsHub::MixerLayout(bool compact) {
    EachPart([compact](ToolWindowsEntry& p) { p.MixerLayout(compact); });
}
void ToolWindowsHub::MixerResize() {
    EachPart([](ToolWindowsEntry& p) { p.MixerResize(); });
}
void ToolWindowsHub::MixerMasterColumn() {
    EachPart([](ToolWindowsEntry& p) { p.MixerMasterColumn(); });
}
void ToolWindowsHub::MixerMeterPicture() {
    EachPart([](ToolWindowsEntry& p) { p.MixerMeterPicture(); });
}
void ToolWindowsHub::AutomationColors() {
    EachPart([](ToolWindowsEntry& p) { p.AutomationColors(); });
}
void ToolWindowsHub::AmplificationLowered() {
    EachPart([](ToolWindowsEntry& p) { p.AmplificationLowered(); });
}
void ToolWindowsHub::DrumsSampleList() {
    EachPart([](ToolWindowsEntry& p) { p.DrumsSampleList(); });
}
void ToolWindowsHub::DrumsPatternEdit() {
    EachPart([](ToolWindowsEntry& p) { p.DrumsPatternEdit(); });
}
void ToolWindowsHub::DrumsColumns() {
    EachPart([](ToolWindowsEntry& p) { p.DrumsColumns(); });
}
void ToolWindowsHub::DrumsPlayCursor() {
    EachPart([](ToolWindowsEntry& p) { p.DrumsPlayCursor(); });
}
void ToolWindowsHub::DrumsChanged() {
    EachPart([](ToolWindowsEntry& p) { p.DrumsChanged(); });
}
void ToolWindowsHub::DrumsPatternsCleared() {
    EachPart([](ToolWindowsEntry& p) { p.DrumsPatternsCleared(); });
}
void ToolWindowsHub::DrumsMergeFloating() {
    EachPart([](ToolWindowsEntry& p) { p.DrumsMergeFloating(); });
}
void ToolWindowsHub::DrumsToolbarStyle() {
    EachPart([](ToolWindowsEntry& p) { p.DrumsToolbarStyle(); });
}
void ToolWindowsHub::AutomationSelectCursorTrack() {
    EachPart([](ToolWindowsEntry& p) { p.AutomationSelectCursorTrack(); });
}
void ToolWindowsHub::AutomationFollowPattern() {
    EachPart([](ToolWindowsEntry& p) { p.AutomationFollowPattern(); });
}
void ToolWindowsHub::AutomationResize() {
    EachPart([](ToolWindowsEntry& p) { p.AutomationResize(); });
}
// EachPart copies the list after the maker has run, so a part added while the window is made still
// gets this track number.
void ToolWindowsHub::AutomationShowTrack(int track) {
    Need(ToolWindow::Automation); // it comes forward
    EachPart([track](ToolWindowsEntry& p) { p.AutomationShowTrack(track); });
}
void ToolWindowsHub::ExportToolbarStyle() {
    EachPart([](ToolWindowsEntry& p) { p.ExportToolbarStyle(); });
}
void ToolWindowsHub::SampleEditorToolbarStyle() {
    EachPart([](ToolWindowsEntry& p) { p.SampleEditorToolbarStyle(); });
}
void ToolWindowsHub::DisplayPaletteChanged() {
    EachPart([](ToolWindowsEntry& p) { p.DisplayPaletteChanged(); });
}
void ToolWindowsHub::UpdateInstrumentParams() {
    EachPart([](ToolWindowsEntry& p) { p.UpdateInstrumentParams(); });
}
void ToolWindowsHub::UpdateSampleParams() {
    EachPart([](ToolWindowsEntry& p) { p.UpdateSampleParams(); });
}

void ToolWindowsHub::ResetSampleView() {
    EachPart([](ToolWindowsEntry& p) { p.ResetSampleView(); });
}

// Both bounds are passed on unchanged, with no ordering or clipping here.
void ToolWindowsHub::RedrawWave(int x0, int x1) {
    EachPart([x0, x1](ToolWindowsEntry& p) { p.RedrawWave(x0, x1); });
}

void ToolWindowsHub::SampleEditorActivate() {
    EachPart([](ToolWindowsEntry& p) { p.SampleEditorActivate(); });
}

void ToolWindowsHub::ResetWaveBitmap() {
    EachPart([](ToolWindowsEntry& p) { p.ResetWaveBitmap(); });
}

void ToolWindowsHub::ReleaseWaveBitmap() {
    EachPart([](ToolWindowsEntry& p) { p.ReleaseWaveBitmap(); });
}
// The maker is asked for the dialog even if no part then answers the call.
void ToolWindowsHub::ShowModuleMessage() {
    Need(ModalDialog::Parameters); // the loader's message opens the parameters dialog
    EachPart([](ToolWindowsEntry& p) { p.ShowModuleMessage(); });
}
void ToolWindowsHub::AutomationEnvelopeChanged() {
    EachPart([](ToolWindowsEntry& p) { p.AutomationEnvelopeChanged(); });
}
void ToolWindowsHub::InstrumentEnvelopesChanged() {
    EachPart([](ToolWindowsEntry& p) { p.InstrumentEnvelopesChanged(); });
}
void ToolWindowsHub::SampleEditorReset() {
    EachPart([](ToolWindowsEntry& p) { p.SampleEditorReset(); });
}
void ToolWindowsHub::InstrumentEditorRefresh() {
    EachPart([](ToolWindowsEntry& p) { p.InstrumentEditorRefresh(); });
}
void ToolWindowsHub::MidiKeyCaptured(int key) {
    EachPart([key](ToolWindowsEntry& p) { p.MidiKeyCaptured(key); });
}
void ToolWindowsHub::BrowserSongTreeChanged() {
    EachPart([](ToolWindowsEntry& p) { p.BrowserSongTreeChanged(); });
}
// Capturing by reference is enough, since EachPart calls the parts before it returns and does not
// keep the function.
void ToolWindowsHub::BrowserItemDeleted(BrowserItemKind kind, int instrument, int sample, bool xmMode) {
    EachPart([&](ToolWindowsEntry& p) { p.BrowserItemDeleted(kind, instrument, sample, xmMode); });
}
void ToolWindowsHub::BrowserItemRenamed(BrowserItemKind kind, int instrument, int sample, bool xmMode) {
    EachPart([&](ToolWindowsEntry& p) { p.BrowserItemRenamed(kind, instrument, sample, xmMode); });
}
void ToolWindowsHub::MixerRedrawTrack(int track) {
    EachPart([track](ToolWindowsEntry& p) { p.MixerRedrawTrack(track); });
}
void ToolWindowsHub::TrackEffectChanged(int track) {
    EachPart([track](ToolWindowsEntry& p) { p.TrackEffectChanged(track); });
}
// Every part receives the dialog's value, so a part must ignore the dialogs that are not its own,
// or one request would open several.
void ToolWindowsHub::RunDialog(ModalDialog dialog) {
    Need(dialog);
    EachPart([dialog](ToolWindowsEntry& p) { p.RunDialog(dialog); });
}
// Nothing is made for this call: a part that shows the splash has to be added beforehand,
// otherwise the call has no effect.
void ToolWindowsHub::ShowSplash() {
    EachPart([](ToolWindowsEntry& p) { p.ShowSplash(); });
}

} // namespace qv2
