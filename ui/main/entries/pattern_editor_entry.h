// What the main window and the event filter call in the pattern editor and its keyboard module.
// Filled by the pattern editor window when it is made (the pattern-editor issue); until then every call does
// nothing and no key is taken.
#pragma once

#include "core/pattern_selection.h"
#include "core/song_types.h"

class QKeyEvent;
class QPoint;
class QMouseEvent;
class QPainter;
class QRect;

namespace qv2 {

class PatternEditorEntry {
public:
    virtual ~PatternEditorEntry() = default;

    // ---- Keyboard module ----
    // A key press or release, with KeyScan and KeyRepeat already set by the event filter. True when the
    // key was taken (the event is then consumed); false lets Qt process it normally.
    virtual bool KeyboardMessage(QKeyEvent& /*event*/) { return false; }
    // Whether the editors take keys at this moment (no edit of a window has the focus, ...). Asked on the
    // shortcut override that precedes each key press, so that a taken key never fires a menu mnemonic.
    virtual bool EditorsTakeKeys() const { return false; }
    // Ends a block selection made with Alt and the cursor keys (application deactivated, a dialog opens).
    virtual void EndBlockSelect() {}
    // The grid's block selection, for the block commands (nothing marked until the editor exists).
    virtual BlockSelection CurrentBlockSelection() const { return {}; }
    // The octave and add-step edits of the main tool bar changed by key or by hand.
    virtual void BaseOctaveChanged() {}

    // ---- Wheel targets ----
    virtual void NextSampleNumber(bool /*forward*/) {}
    virtual void NextInstrumentNumber(bool /*forward*/) {}
    // The grid exists and how many tracks it shows; the first visible track.
    virtual bool GridExists() const { return false; }
    virtual int VisibleTracks() const { return 0; }
    virtual int FirstVisibleTrack() const { return 0; }
    // Scrolls the grid so that the track comes first (the track scroll bars follow).
    virtual void ScrollToTrack(int /*first*/) {}
    // The cursor row is set to the row (clamped by the grid).
    virtual void SetCursorRow(int /*row*/) {}

    // ---- The view ----
    // The pattern view is resized to its frame (the docked pane or the pattern window) and repainted.
    virtual void ResizeView() {}
    virtual void RedrawView() {}
    virtual void ClampCursorAndRedraw() {}
    // The display refresh's step for the pattern view (following the playing row).
    virtual void FollowStep() {}
    virtual void TrackHeadersChanged() {}
    // A new song: the block selection ends and the track scroll returns to 0.
    virtual void PatternViewReset() {}
    virtual void PatternViewRelayout() {}
    // A song pattern was replaced from a file: the cursor is kept inside and the view redrawn.
    virtual void PatternReplaced() {}
    // The cell-information box of the docked pane (18 x 18) is painted by the pattern window's routine.
    virtual void PaintCellInfo(QPainter& /*painter*/, const QRect& /*box*/) {}
    // A click on the cell-information box: the column-visibility popup opens with its top left corner there
    // (screen coordinates).
    virtual void ShowColumnPopup(const QPoint& /*topLeft*/) {}

    // ---- MIDI notes (the UiHooks of the pattern window) ----
    virtual void MidiLiveNote(u32 /*wParam*/, u32 /*lParam*/) {}
    virtual void MidiAdvanceCursor() {}
    virtual void AddStepChanged() {}
};

} // namespace qv2
