/*
 * Runs the editor's keys: KeyboardMessage brings the modifier flags up to date, checks that the
 * active window takes editor keys and offers a press to that window's own handler, then calls
 * KeyDown or KeyUp. KeyDown copies the cursor, run carries out the bound command, mostly on those
 * copies, and applyMove writes the result back to the cursor or the playback. The scan code
 * travels in the global KeyScan, which has to be set before the call. KeyUp ends the notes that
 * noteEntry stored in pressed_.
 */
#include "ui/main/keyboard/keyboard_module.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <map>

#include "core/config_state.h"
#include "core/cursor_keys.h"
#include "core/key_tables.h"
#include "core/pattern_columns.h"
#include "core/pattern_edit.h"
#include "core/pattern_edit_state.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "engine/note_entry.h"
#include "ui/main/input/key_state.h"

namespace qv2 {

namespace {

// The left-hand codes. Right Ctrl (157) and right Alt (184) are play keys in the bindings and do
// not set these flags.
constexpr u8 ScanAlt = 56, ScanShift = 42, ScanCtrl = 29;

// The modifiers held when the key went down, as its message carries them. Not the state of the keyboard now:
// a chord handled late (the program busy, as in its first seconds) would lose a modifier let go meanwhile.
LiveModifiers modifiersOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers m = event.modifiers();
    return {m.testFlag(Qt::AltModifier), m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier)};
}

// While this is null, the modifiers come from the key event itself.
ModifierQuery modifierQuery = nullptr;

std::map<const QWidget*, WindowKeyHandler>& windowHandlers() {
    static std::map<const QWidget*, WindowKeyHandler> handlers;
    return handlers;
}

// True when keys act on the playing row instead of the cursor row.
bool following() {
    return PlayState.load() != PlayStopped && FollowLine != 0;
}

// At least 1, so that wrapping a row never meets an empty pattern.
int patternRows() {
    return std::max<int>(PatternRows[CurPattern], 1);
}

int trackCount() {
    return std::clamp<int>(NumTracks, 1, MaxSongTracks);
}

} // namespace

// An empty handler removes the window's entry. The map is keyed by address and does not notice a
// window going away, so an entry lasts until that call.
void SetWindowKeyHandler(const QWidget* window, WindowKeyHandler handler) {
    if (handler)
        windowHandlers()[window] = std::move(handler);
    else
        windowHandlers().erase(window);
}

void SetModifierQuery(ModifierQuery query) {
    modifierQuery = query;
}

// Tag 3 takes the keys whatever has the focus. Tag 0 takes them unless a widget of that window
// other than a button has the focus, so a text field there keeps its typing. Other tags, and no
// active window at all, refuse.
bool KeyboardModule::EditorsTakeKeys() {
    const QWidget* window = QApplication::activeWindow();
    if (window == nullptr) return false;
    bool ok = false;
    const int tag = window->property(WindowTagProperty).toInt(&ok);
    if (!ok) return false; // a window without a Tag never takes editor keys
    if (tag == 3) return true;
    if (tag != 0) return false;
    const QWidget* focus = QApplication::focusWidget();
    return focus == nullptr || focus == window || focus->window() != window ||
           qobject_cast<const QAbstractButton*>(focus) != nullptr;
}

// Returns true once the editors take keys, even for a key that has no binding or that the window's
// handler used up; false means the key was not used here.
bool KeyboardModule::KeyboardMessage(QKeyEvent& event) {
    const bool down = event.type() == QEvent::KeyPress;
    const u8 scan = KeyScan;
    // Done before the check of the window, so the flags follow the modifier keys even while the
    // editors take none.
    if (scan == ScanAlt) AltDown = down ? 1 : 0;
    if (scan == ScanShift) ShiftDown = down ? 1 : 0;
    if (scan == ScanCtrl) CtrlDown = down ? 1 : 0;
    if (!EditorsTakeKeys()) return false;
    // A flag stays set only while its key was down when this key went down: a release seen by another window
    // is not lost. A modifier's own press may not carry itself yet.
    const LiveModifiers held = modifierQuery != nullptr ? modifierQuery() : modifiersOf(event);
    // This step can clear a flag but never sets one.
    if (!held.alt && scan != ScanAlt) AltDown = 0;
    if (!held.shift && scan != ScanShift) ShiftDown = 0;
    if (!held.ctrl && scan != ScanCtrl) CtrlDown = 0;

    const KeyModifiers mods{CtrlDown != 0, ShiftDown != 0, AltDown != 0};
    const QWidget* active = QApplication::activeWindow();
    if (down) {
        const auto handler = windowHandlers().find(active);
        // KeyScan 0 marks the press as used up and skips the editor commands. Releases are not
        // offered to the handler, so a note started earlier can still end.
        if (handler != windowHandlers().end() && handler->second(KeyScan, mods)) KeyScan = 0;
    }
    if (KeyScan != 0) {
        if (down)
            KeyDown(mods, active);
        else
            KeyUp();
    }
    return true;
}

// Called when Alt is released; does nothing unless Alt with a cursor key had started a block.
void KeyboardModule::EndBlockSelect() {
    if (!blockSelecting_) return;
    host_.NormaliseSelection();
    blockSelecting_ = false;
}

// Each copy has a twin with the value at entry. applyMove compares the two to tell a move made by
// this key from a cursor that a command has set directly.
void KeyboardModule::KeyDown(KeyModifiers mods, const QWidget* activeWindow) {
    keyRow_ = following() ? PlayRow.load() : CursorRow;
    keyRowAtEntry_ = keyRow_;
    keyColumn_ = keyColumnAtEntry_ = CursorColumn;
    keyTrack_ = keyTrackAtEntry_ = CursorTrack;
    rowDelta_ = 0;
    keyMoved_ = false;

    run(FindKeyBinding(KeyScan, mods), mods, activeWindow);
    applyMove();
}

// Carries out the move the command left in keyColumn_, keyTrack_ and rowDelta_. The copies are
// first matched to the current layout, since the command may have changed the mode or the number
// of tracks.
void KeyboardModule::applyMove() {
    // A command that set the cursor itself (New, a mode change, a load) keeps what it set: the copies taken
    // before it belong to the layout it replaced.
    if (keyColumn_ == keyColumnAtEntry_) keyColumn_ = CursorColumn;
    if (keyTrack_ == keyTrackAtEntry_) keyTrack_ = CursorTrack;
    ClampCursorToLayout();
    keyColumn_ = std::min(keyColumn_, ColumnCount(ModuleMode == 1) - 1);
    keyTrack_ = std::min(keyTrack_, trackCount() - 1);
    // Commands leave their row step in rowDelta_ and do not touch keyRow_, so the wrap at the
    // pattern's ends happens in this one place.
    if (rowDelta_ != 0) keyRow_ = WrapRow(keyRow_, rowDelta_, patternRows());
    host_.ScrollTrackIntoView(keyTrack_);
    // The row is written only when column and track stay as they are; otherwise the new column and
    // track are stored and the row is just redrawn.
    if (keyColumn_ == CursorColumn && keyTrack_ == CursorTrack) {
        // While following, a step after an entry (AddStep) leaves the playback alone; keyMoved_ is
        // set by cursor keys only, and they make it jump.
        if (keyRow_ != keyRowAtEntry_) {
            if (!following()) {
                host_.SetCursorRow(keyRow_);
            } else if (keyMoved_) {
                // The playback jumps to the row.
                PlayRow.store(static_cast<u16>(keyRow_));
                PlayDrumRow.store(static_cast<u16>(keyRow_));
                PlayTick.store(0);
            }
        }
    } else {
        CursorColumn = static_cast<u16>(keyColumn_);
        CursorTrack = static_cast<u8>(keyTrack_);
        host_.RedrawRow(CursorRow);
        if (Display[DispCursorPosition] != 0) host_.ShowColumnName();
    }
    // Comes last, with the end that the cursor key has just moved.
    if (blockSelecting_) host_.SetSelectionEnd(blockEndTrack_, blockEndRow_);
}

void KeyboardModule::run(KeyBinding b, KeyModifiers mods, const QWidget* activeWindow) {
    using K = KeyCommand;
    switch (b.command) {
    case K::None: return;
    case K::CursorOrEntry: cursorOrEntry(mods.alt); return;
    case K::PlaySong:
    case K::PlayPattern:
    case K::PlayLoop: {
        const u8 mode = b.command == K::PlaySong      ? PlaySong
                        : b.command == K::PlayPattern ? PlayPatternLoop
                                                      : PlayRangeLoop;
        // With the option on, the key of the mode that is playing stops it; a key of another mode
        // switches to that mode.
        if (PlayState.load() == mode && Options[OptStartStopSameKey] != 0)
            StopPlay();
        else
            StartPlay(mode);
        return;
    }
    case K::Stop: StopPlay(); return;
    case K::RecordSong:
    case K::RecordPattern:
        // Recording needs edit mode, so it is switched on first; if it is on already, the toggle
        // is left out because it would switch it off.
        if (EditMode == 0) host_.RunBinding({K::ToggleEdit, 0});
        StartPlay(b.command == K::RecordSong ? PlaySong : PlayPatternLoop);
        return;
    case K::NextTrack: {
        KeyCursor k{keyRow_, keyColumn_, keyTrack_};
        NextTrackKey(k, trackCount(), mods.shift, mods.ctrl);
        keyColumn_ = k.column;
        keyTrack_ = k.track;
        return;
    }
    case K::EditStep:
        AddStep = SteppedAddStep(AddStep, mods.shift);
        host_.ShowEditStep();
        return;
    // Argument 12 with 8 tracks gives track 4. trackCount is at least 1, so the modulo never
    // divides by zero.
    case K::AltTrack: keyTrack_ = b.arg % trackCount(); return;
    case K::Octave:
        // F1 sets octave 0 only in an editor window.
        if (b.arg == 0 && !host_.IsEditorWindow(activeWindow)) return; // help: no help file here
        BaseOctave = static_cast<u8>(b.arg);
        host_.ShowOctave();
        return;
    case K::ToggleFollowLine:
        FollowLine = FollowLine != 0 ? 0 : 1;
        host_.SetFollowButton(FollowLine != 0);
        return;
    case K::RepeatValueAbove:
    case K::ClearField:
    case K::ClearCell:
    case K::ClearVolumeAndEffect:
    case K::ClearEffect:
    case K::InsertRowInTrack:
    case K::DeleteRowInTrack:
    case K::InsertRowInPattern:
    case K::DeleteRowInPattern: cellEdit(b.command); return;
    case K::KeyOff: {
        // Nothing is stored in pressed_ here, so letting this key go enters no release.
        const NoteEntryResult r =
            EnterNote({static_cast<u8>(CurPattern), static_cast<u8>(keyRow_), CursorTrack, NoteKeyOff, 0,
                       KeyRepeat != 0, false, static_cast<u8>(CurInstrument)});
        if (r.rowWritten >= 0) host_.RedrawRow(r.rowWritten);
        // The cursor steps on only if the entry was accepted while editing; a key that merely
        // sounds leaves the row.
        if (r.accepted && EditActive != 0) rowDelta_ = AddStep;
        return;
    }
    default: host_.RunBinding(b); return;
    }
}

// Tries the key as a cursor key first and as an entry only if MoveCursorKey does not know it. With
// Alt a cursor key extends a block, and other keys enter nothing.
void KeyboardModule::cursorOrEntry(bool alt) {
    const u8 visible[3] = {ColumnVisible[0], ColumnVisible[1], ColumnVisible[2]};
    const CursorGrid grid{patternRows(), std::max<int>(LPB.load(), 1), trackCount(), ModuleMode == 1,
                          visible};
    const bool cursorKey = KeyScan >= ScanHome && KeyScan <= ScanPgDn;
    // The first Alt+cursor key fixes the block's start at the row and track before the move. Later
    // ones find blockSelecting_ set and move only the end, until the release of Alt closes the
    // block in KeyUp.
    if (alt && cursorKey && !blockSelecting_) {
        host_.SetSelectionStart(keyTrack_, keyRow_);
        blockSelecting_ = true;
        blockEndTrack_ = keyTrack_;
        blockEndRow_ = keyRow_;
    }
    KeyCursor k{keyRow_, keyColumn_, keyTrack_, 0, blockEndRow_, blockEndTrack_};
    if (MoveCursorKey(KeyScan, alt, k, grid)) {
        keyColumn_ = k.column;
        keyTrack_ = k.track;
        rowDelta_ = k.rowDelta;
        blockEndRow_ = k.blockEndRow;
        blockEndTrack_ = k.blockEndTrack;
        keyMoved_ = rowDelta_ != 0;
        if (Options[OptMultichannelEdit] != 0) MultiTrackLast = -1;
        return;
    }
    if (alt) return;
    // Column 0 holds the note; the columns after it take values.
    if (CursorColumn == 0)
        noteEntry();
    else
        valueEntry();
}

// Turns a piano key into a note: offset 5 with BaseOctave 4 gives 5 + 48 = 53. An offset of 0
// means the key is not on the piano. The note is sent on even when not editing, and the result
// tells whether a row was written.
void KeyboardModule::noteEntry() {
    const int offset = PianoKeyOffset(KeyScan);
    if (offset == 0) return;
    const int note = offset + 12 * BaseOctave;
    // NoteKeyOff and the values above it are not playable notes, so a high key in a high octave is
    // dropped.
    if (note >= NoteKeyOff) return;
    const u8 instrument = static_cast<u8>(CurInstrument);
    const NoteEntryResult r = EnterNote({static_cast<u8>(CurPattern), static_cast<u8>(keyRow_), CursorTrack,
                                         static_cast<u8>(note), 0, KeyRepeat != 0, true, instrument});
    // The release ends this note, whatever the octave, column or instrument are by then.
    if (KeyRepeat == 0) pressed_[KeyScan] = {static_cast<u8>(note), instrument};
    if (r.rowWritten >= 0) host_.RedrawRow(r.rowWritten);
    if (r.accepted && EditActive != 0) rowDelta_ = AddStep;
}

// Values are entered only while editing. The cursor steps on if the key was accepted; the row is
// redrawn either way.
void KeyboardModule::valueEntry() {
    if (EditActive == 0) return;
    if (EnterCellValue(PatternCellAt(CurPattern, keyRow_, CursorTrack), CursorColumn, KeyScan, Language))
        rowDelta_ = AddStep;
    host_.RedrawRow(keyRow_);
}

// Changes the pattern at the key's row, which is the playing row while following, and leaves the
// step to applyMove through rowDelta_. Clearing steps on by AddStep, inserting stays, and deleting
// goes one row up.
void KeyboardModule::cellEdit(KeyCommand command) {
    using K = KeyCommand;
    if (EditActive == 0) return;
    u8* cell = PatternCellAt(CurPattern, keyRow_, CursorTrack);
    switch (command) {
    case K::RepeatValueAbove:
        if (RepeatValueAbove(CurPattern, keyRow_, CursorTrack, CursorColumn)) rowDelta_ = AddStep;
        break;
    case K::ClearField:
        ClearField(cell, CursorColumn);
        rowDelta_ = AddStep;
        break;
    case K::ClearCell:
        ClearCell(cell);
        rowDelta_ = AddStep;
        break;
    case K::ClearVolumeAndEffect:
        ClearCellVolumeAndEffect(cell);
        rowDelta_ = AddStep;
        break;
    case K::ClearEffect:
        ClearCellEffect(cell);
        rowDelta_ = AddStep;
        break;
    case K::InsertRowInTrack: InsertRowInTrack(CurPattern, keyRow_, CursorTrack); break;
    case K::InsertRowInPattern: InsertRowInPattern(CurPattern, keyRow_); break;
    case K::DeleteRowInTrack:
    case K::DeleteRowInPattern:
        // Row 0 has no row above it to go to, so a delete there returns before the pattern is
        // touched.
        if (keyRow_ < 1) return;
        if (command == K::DeleteRowInTrack)
            DeleteRowInTrack(CurPattern, keyRow_, CursorTrack);
        else
            DeleteRowInPattern(CurPattern, keyRow_);
        rowDelta_ = -1;
        break;
    default: return;
    }
    // Relies on the order of KeyCommand: the insert and delete commands stand after the cell
    // edits. They shift other rows too, so one redrawn row would not be enough. A cell edit added
    // after InsertRowInTrack would take this branch.
    if (command >= K::InsertRowInTrack)
        host_.ClampCursorAndRedraw();
    else
        host_.RedrawRow(keyRow_);
}

// Ends the note this key started, found by scan code, so several held keys end independently. A
// stored note of 0 means the key started none.
void KeyboardModule::KeyUp() {
    if (KeyScan == ScanAlt) EndBlockSelect();
    PressedNote& p = pressed_[KeyScan];
    if (p.note == 0) return;
    const PressedNote note = p;
    // Emptied after the copy is taken, so a second release of the same key enters nothing.
    p = {};
    // The release goes to the row, pattern and track of this moment, not to those of the press;
    // only note and instrument are kept from it.
    const s32 row = following() ? PlayRow.load() : CursorRow;
    const NoteEntryResult r =
        EnterNote({static_cast<u8>(CurPattern), static_cast<u8>(row & 255), CursorTrack,
                   static_cast<u8>(note.note | NoteReleaseBit), 0, false, false, note.instrument});
    if (r.rowWritten >= 0) host_.RedrawRow(r.rowWritten);
}

} // namespace qv2
