/*
 * Passes each notice on to the part of the interface that shows it: straight to the main form, or
 * through Entries() to the header, panels, pattern or tool windows. Some notices go to two parts
 * because one change shows in both. The progress hooks belong together: progressSetup() stores a
 * step that progressStep() uses later, while position and maximum are read back from the form's
 * progress bar.
 */
#include "ui/main/services/program_hooks.h"

#include "ui/main/main_form.h"
#include "ui/main/ui_entries.h"

namespace qv2 {

// The form's WindowsMade() decides this; the pattern entry itself is not asked.
bool ProgramHooks::patternWindowExists() const {
    return form_.WindowsMade();
}

void ProgramHooks::setMainCaption(std::string_view caption) {
    form_.SetCaption(caption);
}
void ProgramHooks::setStatusText(std::string_view text) {
    form_.SetStatusText(text);
}
void ProgramHooks::clearStatusText() {
    form_.ClearStatusText();
}
void ProgramHooks::applyModuleMode() {
    form_.ApplyModuleMode();
}
void ProgramHooks::tracksChanged() {
    form_.TracksChanged();
}
void ProgramHooks::instrumentNumberChanged() {
    Entries().panels->InstrumentNumberChanged();
}
void ProgramHooks::sampleNumberChanged() {
    Entries().panels->SampleNumberChanged();
}
void ProgramHooks::xmSampleNumberChanged() {
    Entries().panels->XmSampleNumberChanged();
}
void ProgramHooks::drawOrderList() {
    Entries().header->DrawOrderList();
}
void ProgramHooks::buildRecentFilesMenu() {
    form_.BuildRecentFilesMenu();
}
void ProgramHooks::moduleChanged(bool xmMode, int bpmControl, std::string_view bpmLabel) {
    Entries().header->ModuleChanged(xmMode, bpmControl, bpmLabel);
}
void ProgramHooks::fillInstrumentList(const std::vector<InstrumentListItem>& items, int selected) {
    Entries().panels->FillInstrumentList(items, selected);
}
void ProgramHooks::instrumentRenamed(int instrument, std::string_view caption) {
    Entries().panels->InstrumentRenamed(instrument, caption);
}
void ProgramHooks::showInstrumentName(std::string_view name) {
    Entries().panels->ShowInstrumentName(name);
}
void ProgramHooks::markInaudibleInstruments(const std::vector<int>& instruments) {
    Entries().panels->MarkInaudibleInstruments(instruments);
}
// Drums show both in the form's own controls and in the tool windows, so both are told. A change
// of the sample list alone takes the narrower hook below.
void ProgramHooks::drumsChanged() {
    form_.UpdateDrumsControls();
    Entries().toolWindows->DrumsChanged();
}
void ProgramHooks::drumsSampleListChanged() {
    Entries().toolWindows->DrumsSampleList();
}
void ProgramHooks::transportChanged(int mode) {
    form_.TransportChanged(mode);
}
// The drums side has to hear of the reset too: PatternViewReset() goes to the pattern entry, and
// the second call tells the tool windows that the patterns were cleared.
void ProgramHooks::patternViewReset() {
    Entries().pattern->PatternViewReset();
    Entries().toolWindows->DrumsPatternsCleared();
}
void ProgramHooks::patternViewRelayout() {
    Entries().pattern->PatternViewRelayout();
}
void ProgramHooks::trackHeadersChanged() {
    Entries().pattern->TrackHeadersChanged();
}
void ProgramHooks::showModuleMessage() {
    Entries().toolWindows->ShowModuleMessage();
}
// The cursor is clamped because its old place may lie outside the pattern selected now.
void ProgramHooks::patternSelected() {
    Entries().header->PatternSelected();
    Entries().pattern->ClampCursorAndRedraw();
}
void ProgramHooks::songTempoChanged() {
    Entries().header->TempoChanged();
}
void ProgramHooks::patternReplaced() {
    Entries().pattern->PatternReplaced();
}
void ProgramHooks::automationEnvelopeChanged() {
    Entries().toolWindows->AutomationEnvelopeChanged();
}
void ProgramHooks::showTrackEffectsWindow() {
    Entries().toolWindows->BringForward(ToolWindow::TrackEffects);
}
void ProgramHooks::effectViewsChanged(int track) {
    Entries().toolWindows->TrackEffectChanged(track);
}
void ProgramHooks::instrumentEnvelopesChanged() {
    Entries().toolWindows->InstrumentEnvelopesChanged();
}
void ProgramHooks::sampleEditorReset() {
    Entries().toolWindows->SampleEditorReset();
}
void ProgramHooks::instrumentEditorRefresh() {
    Entries().toolWindows->InstrumentEditorRefresh();
}
void ProgramHooks::browserSongTreeChanged() {
    Entries().toolWindows->BrowserSongTreeChanged();
}
void ProgramHooks::browserItemDeleted(BrowserItemKind kind, int instrument, int sample, bool xmMode) {
    Entries().toolWindows->BrowserItemDeleted(kind, instrument, sample, xmMode);
}
void ProgramHooks::browserItemRenamed(BrowserItemKind kind, int instrument, int sample, bool xmMode) {
    Entries().toolWindows->BrowserItemRenamed(kind, instrument, sample, xmMode);
}
void ProgramHooks::soundMenuChecked(bool on) {
    form_.SetChecked(Cmd::SoundEnabled, on);
}
void ProgramHooks::midiMenuChecked(bool on) {
    form_.SetChecked(Cmd::MidiEnabled, on);
}
void ProgramHooks::midiLiveNote(u32 wParam, u32 lParam) {
    Entries().pattern->MidiLiveNote(wParam, lParam);
}
void ProgramHooks::midiAdvanceCursor() {
    Entries().pattern->MidiAdvanceCursor();
}
void ProgramHooks::midiKeyCaptured(int key) {
    Entries().toolWindows->MidiKeyCaptured(key);
}
// Runs the form's Edit command, so a toggle from here and one from the command share the same
// code.
void ProgramHooks::toggleEditMode() {
    form_.RunCommand(Cmd::Edit);
}
// The step matters to the pattern entry and is also reported to the header, which has one call for
// octave and step together.
void ProgramHooks::addStepChanged() {
    Entries().pattern->AddStepChanged();
    Entries().header->OctaveOrStepChanged();
}
void ProgramHooks::busy(bool on) {
    form_.Busy(on);
}
void ProgramHooks::progress(int position, int max) {
    form_.ShowProgress(position, max);
}

void ProgramHooks::extensionMenusChanged() {
    extensionMenus_.Rebuild(form_.Menus());
}
void ProgramHooks::openModuleCommand() {
    form_.Open();
}
// repaint() paints before it returns, where update() would wait for the event loop. A long task
// that does not return to the loop can thus still show its state.
void ProgramHooks::repaintMainWindowNow() {
    form_.repaint();
}
// progressSetup(200, 5) shows 0 of 200, and the next two progressStep() calls ask for 5 and 10.
// The step stays in force until the next setup; progress() does not change it.
void ProgramHooks::progressSetup(int max, int step) {
    progressStep_ = step;
    form_.ShowProgress(0, max);
}
// Keeps the maximum the bar has now, so that has to be set before by progressSetup() or
// progress().
void ProgramHooks::progressPosition(int position) {
    form_.ShowProgress(position, form_.Progress().maximum());
}
// The bar is the record of the position: at 40 of 200 with a step of 5 this passes 45 and 200. A
// progressPosition() call in between therefore moves the base of the next step.
void ProgramHooks::progressStep() {
    form_.ShowProgress(form_.Progress().value() + progressStep_, form_.Progress().maximum());
}
// internalWinId() does not create a native window as winId() would; the answer is 0 while there is
// none.
u64 ProgramHooks::mainWindowId() const {
    return static_cast<u64>(form_.internalWinId());
}

} // namespace qv2
