// The pattern editor on the offscreen platform: the mouse mapping and selection, header clicks, the cursor
// row's redraw-or-scroll choice, following playback, MIDI notes, the column popup, and the keyboard module
// driven by key events with their scan codes.
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

#include "core/config_state.h"
#include "core/pattern_edit.h"
#include "core/pattern_edit_state.h"
#include "core/play_state.h"
#include "core/services.h"
#include "core/song_state.h"
#include "engine/midi/midi_input.h"
#include "engine/notices.h"
#include "engine/render_state.h"
#include "engine/track_fx/track_effects.h"
#include "engine/voices.h"
#include "support/song_fixture.h"
#include "ui/main/input/key_state.h"
#include "ui/main/pattern/pattern_form.h"
#include "ui/main/pattern/pattern_grid.h"
#include "ui/main/pattern/preview_form.h"
#include "ui/main/pattern_pane.h"
#include "ui/main/ui_entries.h"

namespace qv2 {
namespace {

// Records what the editor asks of its surroundings instead of acting on it. Text and number
// callbacks keep the last value, RunBinding keeps the whole sequence, and the follow and drum
// callbacks only count, so a test can tell one call from two.
class RecordingPatternHost : public PatternFormHost {
public:
    std::vector<KeyBinding> bindings;
    QString columnName, octave, step;
    int instrument = -1;
    int followPosition = 0;
    int drumsCursor = 0;
    // IsEditorWindow compares pointers only, so until SetUp stores the fixture's window here no
    // real window counts as an editor window.
    const QWidget* editorWindow = nullptr;

    void RunBinding(KeyBinding b) override { bindings.push_back(b); }
    void SetColumnName(const QString& t) override { columnName = t; }
    void SetOctaveText(const QString& t) override { octave = t; }
    void SetStepText(const QString& t) override { step = t; }
    void SelectInstrument(int i) override { instrument = i; }
    bool IsEditorWindow(const QWidget* w) const override { return w == editorWindow; }
    void FollowPlayPosition() override { ++followPosition; }
    void FollowLineChanged(bool) override {}
    void DrumsPlayCursor() override { ++drumsCursor; }
};

// Answers from the AltDown, ShiftDown and CtrlDown flags rather than the physical keyboard. The
// initialiser is positional: Alt, Shift, Ctrl.
LiveModifiers heldModifiers() {
    return {AltDown != 0, ShiftDown != 0, CtrlDown != 0};
}

// Shows a real form in a real window on top of the song fixture. The form is built on references
// to the pane and the host, so both must outlive it; TearDown therefore resets the form before
// anything else is taken down.
class PatternFormTest : public test::SongTest {
protected:
    QWidget window; // the window showing the grid: takes editor keys (Tag 0)
    PatternPane* pane = nullptr;
    RecordingPatternHost host;
    std::unique_ptr<TPatternForm> form;

    void SetUp() override {
        SongTest::SetUp();
        GridRedrawEnabled = 1;
        Display[DispTrackNumbering] = 1;
        NumTracks = 8;
        window.setProperty(WindowTagProperty, 0);
        // 612 pixels: 24 for the row numbers, four native tracks of 144, and 12 more. The song has
        // eight tracks, so the grid cannot show them all at once.
        window.resize(24 + 4 * 144 + 12, 360);
        pane = new PatternPane(&window); // owned by the window
        pane->setGeometry(0, 0, window.width(), window.height());
        form = std::make_unique<TPatternForm>(*pane, host);
        host.editorWindow = &window;
        window.show();
        QApplication::setActiveWindow(&window);
        form->ResizeView();
        // The query is a global function pointer, so TearDown has to put it back to null or it
        // would stay in force for later tests.
        SetModifierQuery(heldModifiers);
    }
    void TearDown() override {
        SetModifierQuery(nullptr);
        form.reset();
        SongTest::TearDown();
    }
    TPatternDisplay& d() { return form->Display(); }
    QWidget& grid() { return form->Grid(); }
    // A point of the grid widget for a point of the host.
    static QPoint local(int x, int y) { return {x - GridOriginX, y}; }

    // Hands one key event straight to the keyboard module, bypassing Qt's focus and dispatch. The
    // result tells whether the editor took the key; false leaves it to the active window.
    bool key(u8 scan, bool press = true, bool repeat = false) {
        KeyScan = scan;
        KeyRepeat = repeat ? 1 : 0;
        // The Qt key is unknown and the modifiers are empty on purpose: the key can only be
        // recognised by its scan code. The native code is the scan code plus 8, the offset X11
        // uses for its keycodes.
        QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier,
                    static_cast<quint32>(scan) + 8, 0, 0, QString(), repeat);
        return form->KeyboardMessage(e);
    }
    void tap(u8 scan) {
        key(scan, true);
        key(scan, false);
    }
    // Takes a snapshot from the highest slot down to slot 0, skipping empty slots. Nothing is
    // consumed, so repeated calls see the same notes, and element 0 is the occupied slot with the
    // highest index.
    static std::vector<TLiveNote> queued() {
        std::vector<TLiveNote> out;
        for (int i = LiveNoteQueueLength - 1; i >= 0; --i)
            if (!LiveNoteEmpty(LiveNoteQueue[i].load()))
                out.push_back(UnpackLiveNote(LiveNoteQueue[i].load()));
        return out;
    }
    // Zero is the packed form of an empty slot, so queued() returns nothing after this.
    static void clearQueue() {
        for (auto& e : LiveNoteQueue) e.store(0);
    }
};

TEST_F(PatternFormTest, ClicksMapToTracksAndRowsAndDragSelects) {
    CursorRow = 20;
    d().RedrawAll();
    // With the cursor on row 20, LowerTop is where row 21 begins. Two rows of 12 pixels further
    // down is row 23, and the extra 3 keeps the point inside it.
    const int y = d().LowerTop + 2 * 12 + 3; // row 23
    // Track 0 starts at x 30, so 29 is the last pixel that belongs to no track.
    QTest::mouseClick(&grid(), Qt::LeftButton, {}, local(29, y));
    EXPECT_EQ(d().SelectionActive, 0); // left of the first track
    QTest::mousePress(&grid(), Qt::LeftButton, {}, local(30 + 144 + 5, y));
    EXPECT_EQ(d().SelectionActive, 1);
    EXPECT_EQ(d().SelStartTrack, 1);
    EXPECT_EQ(d().SelStartRow, 23);
    EXPECT_EQ(MouseSelecting, 1);
    // The drag runs up and to the left, from track 1, row 23 to track 0 and the topmost visible
    // row. The end thus lies before the start, and the release has to swap them.
    QTest::mouseMove(&grid(), local(30 + 3, d().RowsTop + 1));
    QTest::mouseRelease(&grid(), Qt::LeftButton, {}, local(30 + 3, d().RowsTop + 1));
    EXPECT_EQ(MouseSelecting, 0);
    EXPECT_EQ(d().SelStartTrack, 0); // normalised
    EXPECT_EQ(d().SelStartRow, 20 - d().RowsAbove);
    EXPECT_EQ(d().SelEndRow, 23);
    EXPECT_EQ(CursorRow, 20); // a click does not move the cursor
}

TEST_F(PatternFormTest, HeaderClicksMuteSoloAndArm) {
    // Eight pixels above the first row lies in the header strip, where clicks act on the track and
    // not on a cell.
    const int y = d().RowsTop - 8;
    QTest::mouseClick(&grid(), Qt::LeftButton, {}, local(30 + 144 + 4, y));
    EXPECT_EQ(TrackSettings[1].On, 0);
    QTest::mouseClick(&grid(), Qt::RightButton, {}, local(30 + 2 * 144 + 4, y));
    EXPECT_EQ(TrackArmed[2], 1);
    EXPECT_EQ(AnyTrackArmed, 1);
    // Right of the header text: nothing.
    QTest::mouseClick(&grid(), Qt::RightButton, {}, local(30 + 2 * 144 + 140, y));
    // The track is still armed from the previous click, so this assertion fails if the click at
    // 140 of 144 pixels also changes the arming.
    EXPECT_EQ(TrackArmed[2], 1);
    // With a solo in solo mode the left click toggles solo.
    TrackSettings[3].Solo = 1;
    TrackSettings[MasterTrack].Solo = 1;
    // The same point muted the track at the start of the test; with solo active it changes Solo
    // instead.
    QTest::mouseClick(&grid(), Qt::LeftButton, {}, local(30 + 144 + 4, y));
    EXPECT_EQ(TrackSettings[1].Solo, 1);
}

TEST_F(PatternFormTest, DoubleClicksSelectAllOrPickTheInstrument) {
    CursorRow = 0;
    d().RedrawAll();
    // x 10 lies in the row number column, left of every track, and there a double click selects
    // all 64 rows of all 8 tracks.
    QTest::mouseDClick(&grid(), Qt::LeftButton, {}, local(10, d().LowerTop + 3));
    EXPECT_EQ(d().SelStartRow, 0);
    EXPECT_EQ(d().SelEndRow, 63);
    EXPECT_EQ(d().SelEndTrack, 7);
    // Byte 1 of a cell is its instrument. The cursor is on row 0 and the click lands on row 1, so
    // the number must come from the clicked cell and not from the cursor's.
    PatternCellAt(0, 1, 2)[1] = 0x12;
    QTest::mouseDClick(&grid(), Qt::LeftButton, {}, local(30 + 2 * 144 + 10, d().LowerTop + 3));
    EXPECT_EQ(host.instrument, 0x12);
}

TEST_F(PatternFormTest, RightClickOnTheCursorRowInXMModeOpensNothing) {
    ModuleMode = 1;
    // The cell and row sizes have to change together with the mode, or cells would be addressed
    // with the native stride. ResizeView follows because the track width depends on the mode too:
    // 98 pixels instead of 144.
    PattCellSize = XMCellSize;
    PattRowSize = XMRowSize;
    form->ResizeView();
    QTest::mouseClick(&grid(), Qt::RightButton, {}, local(40, d().CursorTextTop + 3));
    EXPECT_FALSE(form->EffectPopup().isVisible());
}

// The track popup's effect submenu: the switch, then the registry's effects, usable while the switch is on.
TEST_F(PatternFormTest, TrackEffectSubmenuSwitchesAndSetsTheTrackEffect) {
    FxInitRegistry();
    QTest::mouseClick(&grid(), Qt::RightButton, {}, local(30 + 2 * 144 + 10, d().LowerTop + 3));
    ASSERT_TRUE(form->TrackPopup().isVisible());
    QMenu& fx = form->TrackEffectMenu();
    EXPECT_TRUE(fx.menuAction()->isEnabled());
    const auto items = [&fx] {
        // The menu brings its entries up to date when it is about to show, so the signal is
        // emitted by hand. The list is fetched again after each change for the same reason. Only
        // effect entries carry data, which keeps the switch out of the result.
        emit fx.aboutToShow();
        std::vector<QAction*> out;
        for (QAction* a : fx.actions())
            if (a->data().isValid()) out.push_back(a);
        return out;
    };
    auto list = items();
    ASSERT_EQ(list.size(), 6u); // slot 0 (Id 0, no effect) is not listed
    // Effects are numbered from 1 while the list starts at 0: list[2] is effect 03, and triggering
    // it stores 3 in EffectSlot.
    EXPECT_EQ(list[2]->text().toStdString(), "03 Filtre");
    EXPECT_FALSE(list[2]->isEnabled());
    QAction* active = fx.findChild<QAction*>("pactive");
    EXPECT_EQ(active->text().toStdString(), "Activer l'effet de piste");
    active->trigger();
    EXPECT_EQ(TrackEffectEnabled[2], 1);

    list = items();
    // The label names what the next click will do, so it reverses once the effect is on.
    EXPECT_EQ(fx.findChild<QAction*>("pactive")->text().toStdString(), "Désactiver l'effet de piste");
    EXPECT_TRUE(list[2]->isEnabled());
    EXPECT_FALSE(list[2]->isChecked());
    list[2]->trigger();
    EXPECT_EQ(TrackSettings[2].EffectSlot, 3);
    EXPECT_TRUE(items()[2]->isChecked());
    form->TrackPopup().close();

    // Only the mode changes and the view is not laid out again, so the 144-pixel track positions
    // still hold for this click.
    ModuleMode = 1;
    QTest::mouseClick(&grid(), Qt::RightButton, {}, local(30 + 2 * 144 + 10, d().LowerTop + 3));
    EXPECT_FALSE(fx.menuAction()->isEnabled());
    form->TrackPopup().close();
}

TEST_F(PatternFormTest, SetCursorRowScrollsNearAndRedrawsFar) {
    CursorRow = 10;
    d().RedrawAll();
    std::vector<QRect> changes;
    // Each repaint reports its rectangle. One covering the whole canvas means a full redraw;
    // anything smaller means the rows were scrolled or redrawn singly.
    d().OnChanged = [&](int x, int y, int w, int h) { changes.emplace_back(x, y, w, h); };
    const QRect whole(0, d().Top, d().CanvasWidth(), d().CanvasHeight());
    // The limit is RowsAbove rows: a move one row shorter scrolls, while a move of exactly that
    // many redraws everything once.
    form->SetCursorRow(10 + d().RowsAbove - 1);
    EXPECT_EQ(std::count(changes.begin(), changes.end(), whole), 0);
    changes.clear();
    form->SetCursorRow(CursorRow + d().RowsAbove);
    EXPECT_EQ(std::count(changes.begin(), changes.end(), whole), 1);
    // Stopped: the player starts from the cursor.
    EXPECT_EQ(PlayRow.load(), CursorRow);
    // The pattern has 64 rows, so a row past the end is clamped to 63.
    form->SetCursorRow(500);
    EXPECT_EQ(CursorRow, 63);
}

TEST_F(PatternFormTest, FollowPlaybackMovesTheCursorOrMarksTheRow) {
    PlayState.store(PlaySong);
    FollowLine = 1;
    PlayRow.store(5);
    form->FollowStep();
    EXPECT_EQ(CursorRow, 5);
    PlayPosition.store(1);
    // The cursor row is moved by the form itself, but a new song position is passed to the host.
    form->FollowStep();
    EXPECT_EQ(host.followPosition, 1);
    FollowLine = 0;
    PlayRow.store(9);
    form->FollowStep();
    EXPECT_EQ(CursorRow, 5);
    // With following off the cursor stays on 5, and only the remembered play row advances.
    EXPECT_EQ(LastPlayRow, 9);
    // The drums window hears of each new drum row, only while drums are on.
    PlayDrumRow.store(3);
    form->FollowStep();
    EXPECT_EQ(host.drumsCursor, 0);
    DrumsEnabled = 1;
    PlayDrumRow.store(4);
    form->FollowStep();
    // The second step sees the same drum row 4 and must not notify again, so the count stays at 1.
    form->FollowStep();
    EXPECT_EQ(host.drumsCursor, 1);
    PlayState.store(PlayStopped);
}

TEST_F(PatternFormTest, MidiNoteLandsInThePatternAndSounds) {
    EditActive = 1;
    CurInstrument = 3;
    // The first word packs the target, lowest byte first: pattern 0, row 4, track 2, note 49. The
    // note goes to that row wherever the cursor is.
    form->MidiLiveNote(0 | 4u << 8 | 2u << 16 | 49u << 24, 100);
    EXPECT_EQ(PatternCellAt(0, 4, 2)[0], 49);
    EXPECT_EQ(PatternCellAt(0, 4, 2)[1], 3);
    ASSERT_EQ(queued().size(), 1u);
    EXPECT_EQ(queued()[0].Track, 2);
    AddStep = 3;
    // Writing the note does not move the cursor; that is a separate call, which goes on by
    // AddStep.
    form->MidiAdvanceCursor();
    EXPECT_EQ(CursorRow, 3);
}

// The program's hooks hand MIDI notices to the installed pattern editor, as these do.
class PatternHooks : public test::RecordingHooks {
public:
    void midiLiveNote(u32 w, u32 l) override { Entries().pattern->MidiLiveNote(w, l); }
    void midiAdvanceCursor() override { Entries().pattern->MidiAdvanceCursor(); }
};

TEST_F(PatternFormTest, MidiNoticeDrainedIntoThePattern) {
    PatternHooks forwarding;
    // Replaces the hooks for this scope only and keeps the fixture's prompter and clock. The hooks
    // object is declared first so that it outlives the services pointing to it.
    ScopedServices withHooks{&prompter, &forwarding, &clock};
    EditActive = 1;
    AddStep = 1;
    MidiNotices().post({NoticeKind::MidiLiveNote, 0 | 0u << 8 | 1u << 16 | 61u << 24, 90});
    // The order matters: the note is written on row 0 before the cursor goes on to row 1, both
    // within a single drain.
    MidiNotices().post({NoticeKind::MidiAdvanceCursor, 0, 0});
    DrainMidiNotices();
    EXPECT_EQ(PatternCellAt(0, 0, 1)[0], 61);
    ASSERT_EQ(queued().size(), 1u);
    EXPECT_EQ(queued()[0].Note, 61);
    EXPECT_EQ(CursorRow, 1);
}

TEST_F(PatternFormTest, ColumnPopupTogglesGroupsAndAppliesOnClose) {
    EXPECT_EQ(PreviewGroupAt(false, 47), -1);
    // Native groups cover x 48 to 63, 68 to 83 and 88 to 137, with gaps of 4 pixels that belong to
    // no group.
    EXPECT_EQ(PreviewGroupAt(false, 48), ColVolume);
    EXPECT_EQ(PreviewGroupAt(false, 63), ColVolume);
    EXPECT_EQ(PreviewGroupAt(false, 64), -1); // the gap
    EXPECT_EQ(PreviewGroupAt(false, 68), ColPanning);
    EXPECT_EQ(PreviewGroupAt(false, 84), -1);
    EXPECT_EQ(PreviewGroupAt(false, 88), ColEffect);
    EXPECT_EQ(PreviewGroupAt(false, 137), ColEffect);
    EXPECT_EQ(PreviewGroupAt(false, 138), -1);
    // XM cells have no panning group, so the effect begins at 68, where panning lies in native
    // mode, and ends at 91.
    EXPECT_EQ(PreviewGroupAt(true, 68), ColEffect);
    EXPECT_EQ(PreviewGroupAt(true, 91), ColEffect);
    EXPECT_EQ(PreviewGroupAt(true, 92), -1);

    form->OpenColumnPopup();
    TPreviewForm* popup = form->ColumnPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->width(), 144);
    popup->ClickAt(100);
    EXPECT_EQ(ColumnVisible[ColEffect], 1); // not before it closes
    // Column 10 belongs to the effect group. Hiding that group must move the cursor to column 6,
    // the last one still visible, or it would sit on a field that is not drawn.
    CursorColumn = 10;
    popup->close();
    EXPECT_EQ(ColumnVisible[ColEffect], 0);
    EXPECT_EQ(d().TrackWidth, 90);
    EXPECT_EQ(CursorColumn, 6); // off the hidden group
    // The cursor now skips the hidden effect columns.
    CursorColumn = 6;
    // Right arrow from column 6: with the effect group hidden, the next field is column 0 of the
    // next track.
    tap(205);
    EXPECT_EQ(CursorColumn, 0);
    EXPECT_EQ(CursorTrack, 1);
}

TEST_F(PatternFormTest, PianoKeysSoundWriteAndMoveInEditMode) {
    BaseOctave = 3;
    CurInstrument = 1;
    tap(44); // Z: C of octave 3, not editing
    ASSERT_FALSE(queued().empty());
    // Notes count from 1 with 12 per octave: 3 * 12 + 1 = 37. The upper key row is one octave
    // higher, so Q gives 4 * 12 + 1 = 49.
    EXPECT_EQ(queued()[0].Note, 37);
    EXPECT_EQ(PatternCellAt(0, 0, 0)[0], 0);
    EXPECT_EQ(CursorRow, 0);
    EditMode = EditActive = 1;
    AddStep = 2;
    // Pressed without a release, so that the next event is a true repeat of a held key.
    key(16); // Q: upper row, octave 4
    EXPECT_EQ(PatternCellAt(0, 0, 0)[0], 49);
    EXPECT_EQ(CursorRow, 2);
    key(16, true, true); // a repeat writes again and moves
    EXPECT_EQ(PatternCellAt(0, 2, 0)[0], 49);
    EXPECT_EQ(CursorRow, 4);
    key(16, false);
    AddStep = 0;
    tap(44);
    EXPECT_EQ(CursorRow, 4); // step 0 stays
}

// The release ends the note its press sounded, whatever the octave and column are by then.
TEST_F(PatternFormTest, HeldNoteEndsAfterOctaveAndColumnChange) {
    BaseOctave = 3;
    CurInstrument = 1;
    key(44);
    // Voice 0 of track 0 is made to hold note 37 with instrument 1, the pair the press produced,
    // so the release finds a sounding note to end.
    TrackVoices[0].Voices[0].Data = reinterpret_cast<s8*>(&TrackVoices[0]); // the player took the note
    TrackVoices[0].Voices[0].Note = 37;
    TrackVoices[0].Voices[0].Instrument = 1;
    // Drops the note queued by the press, so the single entry expected later can only come from
    // the release.
    clearQueue();
    // At octave 7 the same key would mean note 85, and column 1 is not the note column. The
    // release must go by what the press sounded, not by the present state.
    tap(66); // F8: octave 7
    EXPECT_EQ(BaseOctave, 7);
    tap(205); // Right: column 1
    key(44, false);
    ASSERT_EQ(queued().size(), 1u);
    EXPECT_EQ(queued()[0].Note, NoteKeyOff);
    TrackVoices[0].Voices[0].Data = nullptr;
}

TEST_F(PatternFormTest, ValueEntryByLanguage) {
    EditMode = EditActive = 1;
    AddStep = 1;
    // Column 2 is the low digit of the instrument, so typing A gives 0x0A and not 0xA0.
    CursorColumn = 2;
    Language = 1;
    tap(30); // English A
    EXPECT_EQ(PatternCellAt(0, 0, 0)[1], 0x0A);
    EXPECT_EQ(CursorRow, 1);
    Language = 0;
    // Scan codes name positions, not letters: 16 is Q on a QWERTY keyboard and A on AZERTY, and 30
    // is the reverse. The language decides which reading applies.
    tap(16); // French A
    EXPECT_EQ(PatternCellAt(0, 1, 0)[1], 0x0A);
    tap(30); // French Q: no hex digit
    EXPECT_EQ(PatternCellAt(0, 2, 0)[1], 0);
    // A refused key neither writes nor applies AddStep.
    EXPECT_EQ(CursorRow, 2);
}

TEST_F(PatternFormTest, CursorKeysWrapAndAltSelectsABlock) {
    CursorRow = 60;
    LPB.store(4);
    // Page Down with 4 lines per beat: 60 + 4 = 64 is one past the last row, so the cursor wraps
    // to 0.
    tap(209);
    EXPECT_EQ(CursorRow, 0);
    key(56); // Alt down
    tap(208);
    tap(208);
    // While Alt is held the right arrow moves by a whole track, not by a column.
    tap(205);
    EXPECT_TRUE(form->Keyboard().BlockSelecting());
    EXPECT_EQ(d().SelEndRow, 2);
    EXPECT_EQ(d().SelEndTrack, 1);
    EXPECT_EQ(CursorTrack, 1);
    key(56, false); // releasing Alt closes the block
    EXPECT_FALSE(form->Keyboard().BlockSelecting());
    // Alt + Q..I and A..K pick tracks modulo the track count.
    key(56);
    tap(17);
    EXPECT_EQ(CursorTrack, 1);
    // The second letter row continues the count after the eight keys of the first, so its second
    // key is index 9, which wraps to track 1 of 8.
    tap(31);
    EXPECT_EQ(CursorTrack, 9 % 8);
    key(56, false);
}

TEST_F(PatternFormTest, OtherWindowsBindingsGoToTheHost) {
    key(29); // left Ctrl
    tap(31); // Ctrl+S
    key(29, false);
    // Exactly one binding: pressing and releasing Ctrl must not produce any of its own.
    ASSERT_EQ(host.bindings.size(), 1u);
    EXPECT_EQ(host.bindings[0].command, KeyCommand::Save);
    key(56);
    tap(45); // Alt+X
    key(56, false);
    EXPECT_EQ(host.bindings.back().command, KeyCommand::Quit);
}

TEST_F(PatternFormTest, AWindowWithoutTagGetsItsKeys) {
    // The box has no window tag and is not the host's editor window, so while it is active the
    // form must refuse keys.
    QMessageBox box;
    box.show();
    QApplication::setActiveWindow(&box);
    EXPECT_FALSE(form->EditorsTakeKeys());
    EXPECT_FALSE(key(57)); // Space reaches the box's button
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(form->EditorsTakeKeys());
}

} // namespace
} // namespace qv2
