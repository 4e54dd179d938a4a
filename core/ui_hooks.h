// The window operations that the song core, the engine and the file code call after changing the song.
// Every hook has an empty body: until a window exists, its hooks do nothing. The program's windows
// override what they show; tests record the calls (tests/support/recording_hooks.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/song_types.h"

namespace qv2 {

struct InstrumentListItem {
    std::string caption; // "NN - name"
    int instrument;      // the item's data
};

enum class BrowserItemKind : int { Instrument = 1, Sample = 2 };

// Song texts (names, title) reach the hooks as stored: Windows-1252 bytes.
class UiHooks {
public:
    virtual ~UiHooks() = default;

    // True once the pattern editor window exists: a cleared song then refreshes the windows.
    virtual bool patternWindowExists() const { return false; }

    // ---- Main window ----
    virtual void setMainCaption(std::string_view /*caption*/) {}
    virtual void setStatusText(std::string_view /*text*/) {}
    virtual void clearStatusText() {}
    virtual void applyModuleMode() {}
    virtual void tracksChanged() {}
    virtual void instrumentNumberChanged() {} // show CurInstrument again
    virtual void sampleNumberChanged() {}     // show CurSample again (native)
    virtual void xmSampleNumberChanged() {}   // show CurSample again (XM)
    virtual void drawOrderList() {}
    virtual void buildRecentFilesMenu() {}
    // The window part of the mode refreshes: title, order list, number edits and their handlers,
    // pattern length, song length and restart, tempo controls (bpmControl, bpmLabel), drums controls.
    virtual void moduleChanged(bool /*xmMode*/, int /*bpmControl*/, std::string_view /*bpmLabel*/) {}
    virtual void fillInstrumentList(const std::vector<InstrumentListItem>& /*items*/, int /*selected*/) {}
    virtual void instrumentRenamed(int /*instrument*/, std::string_view /*caption*/) {}
    virtual void showInstrumentName(std::string_view /*name*/) {} // the instrument-name edit
    virtual void markInaudibleInstruments(const std::vector<int>& /*instruments*/) {}
    virtual void drumsChanged() {} // the drum section was switched or its pattern changed
    virtual void drumsSampleListChanged() {}
    // Play, Pattern and Loop buttons: mode 1..3 shows that one down, anything else none.
    virtual void transportChanged(int /*mode*/) {}
    // A new song: the grid's block selection ends and the horizontal track scroll returns to 0.
    virtual void patternViewReset() {}
    virtual void patternViewRelayout() {}
    virtual void trackHeadersChanged() {}
    // The current pattern was chosen again or its length changed: the length edit, the caption and the view.
    virtual void patternSelected() {}
    // Speed, rows per beat or the tempo value changed outside the header controls: they show them again.
    virtual void songTempoChanged() {}

    // ---- Other windows ----
    // The module parameters dialog opens at its message page, modally (a loaded module asks for it).
    virtual void showModuleMessage() {}
    // A song pattern was replaced from a file: the pattern window keeps its cursor inside and redraws.
    virtual void patternReplaced() {}
    // An automation envelope was replaced from a file: the automation window redraws it.
    virtual void automationEnvelopeChanged() {}
    // An instrument envelope was replaced from a file: the instrument editor's envelope page shows it again.
    virtual void instrumentEnvelopesChanged() {}
    // The built-in effects' editor: the track-effects window comes up.
    virtual void showTrackEffectsWindow() {}
    // A track's effect changed: the track-effects window and the mixer show it again.
    virtual void effectViewsChanged(int /*track*/) {}
    // The sample editor resets its view (new data in the current sample).
    virtual void sampleEditorReset() {}
    // The instrument editor shows the current instrument again and refills its sample list.
    virtual void instrumentEditorRefresh() {}

    // ---- Browser ----
    // The song changed as a whole: the browser rebuilds its song tree.
    virtual void browserSongTreeChanged() {}
    virtual void browserItemDeleted(BrowserItemKind, int /*instrument*/, int /*sample*/, bool /*xmMode*/) {}
    virtual void browserItemRenamed(BrowserItemKind, int /*instrument*/, int /*sample*/, bool /*xmMode*/) {}

    // ---- Audio output and MIDI input ----
    // The check marks of the sound and MIDI menu items.
    virtual void soundMenuChecked(bool /*on*/) {}
    virtual void midiMenuChecked(bool /*on*/) {}
    // Pattern window: a note from the MIDI keyboard. wParam: pattern (bits 0..7), row (8..15), track
    // (16..23), note 1..96 (24..31, +$80 for a release); lParam: the velocity, 0 for a release.
    virtual void midiLiveNote(u32 /*wParam*/, u32 /*lParam*/) {}
    // Pattern window: the cursor moves on after a note from the MIDI keyboard.
    virtual void midiAdvanceCursor() {}
    // Options dialog: a key 1..96 played while it is the active window, for the selected remote-control slot.
    virtual void midiKeyCaptured(int /*key*/) {}
    // Main window: the edit command (edit mode on or off), from a MIDI remote-control key.
    virtual void toggleEditMode() {}
    // Pattern window: AddStep changed (MIDI remote-control keys).
    virtual void addStepChanged() {}

    // ---- Progress and cursor for long operations ----
    virtual void busy(bool /*on*/) {}
    virtual void progress(int /*position*/, int /*max*/) {}

    // ---- Extensions ----
    // The extension host recorded its menu items, or dropped them: the menus show them again.
    virtual void extensionMenusChanged() {}
    // File > Open, as its menu item runs it.
    virtual void openModuleCommand() {}
    // The main window repaints at once (an extension's work does not return to the event loop).
    virtual void repaintMainWindowNow() {}
    // The main window's progress bar: its maximum and step, its position, one step; each shown at once.
    virtual void progressSetup(int /*max*/, int /*step*/) {}
    virtual void progressPosition(int /*position*/) {}
    virtual void progressStep() {}
    // The main window's native window id; 0 while there is none.
    virtual u64 mainWindowId() const { return 0; }
};

} // namespace qv2
