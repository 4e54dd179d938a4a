// The drums window on the offscreen platform, made as the program makes it beside a main window: each mode
// by mouse with its modifiers, drag and edge scroll, the sample list, the keys through the keyboard module,
// Load and Save with the scripted prompter, the play cursor from the follow step, the length, and the
// floating notes' fate on a pattern switch, a module save and a new song.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include "core/config_state.h"
#include "core/drum_patterns.h"
#include "core/pattern_edit_state.h"
#include "core/play_state.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "formats/native/pattern_file.h"
#include "ui/form_fixture.h"
#include "ui/main/input/event_filter.h"
#include "ui/main/input/key_state.h"
#include "ui/main/keyboard/keyboard_module.h"
#include "ui/main/pattern/pattern_editor_install.h"
#include "ui/main/pattern/pattern_form.h"
#include "ui/main/ui_entries.h"
#include "ui/windows/drums/drums_form.h"
#include "ui/windows/drums/drums_install.h"
#include "ui/windows/drums/drums_sample_list.h"
#include "ui/windows/groove/groove_install.h"
#include "ui/windows/tool_windows_hub.h"

namespace qv2 {
namespace {

using namespace drums;

// Drives the drums window with Qt events and reads the results from the drum pattern globals, the
// editor's state and the widgets. Mouse events go straight to the window, while keys go to the
// active window's handle and so need Activate() first. HeldModifiers answers the modifier query
// from the program's own key flags, so the simulated keys count instead of a real keyboard. Click
// and Drag are built on Mouse(), Tap and CtrlTap on Key(), and At() turns a line, track and tick
// into a point of the current view.
LiveModifiers HeldModifiers() {
    return {AltDown != 0, ShiftDown != 0, CtrlDown != 0};
}

class DrumsWindowTest : public test::FormTest {
protected:
    TDrumsForm* drums = nullptr;

    // The windows are made after the key filter, the modifier query and the hub are in place. The
    // width of 548 settles how many lines are visible, and the length test counts on at least 10
    // but fewer than 100.
    void SetUp() override {
        FormTest::SetUp();
        AppEventFilter::Install();
        SetModifierQuery(HeldModifiers);
        ToolWindowsHub::Instance().Install();
        MakePatternEditor(form);
        MakeDrumsWindow(form);
        MakeGrooveWindow();
        drums = DrumsWindow();
        DrumsEnabled = 1;
        drums->ShowWindow();
        drums->resize(548, ClientHeight);
        Activate();
    }
    // Destroys the windows in the reverse order of their making, then takes the query back so that
    // it does not outlast the fixture.
    void TearDown() override {
        form.Release();
        DestroyGrooveWindow();
        DestroyDrumsWindow();
        DestroyPatternEditor();
        ToolWindowsHub::Instance().Uninstall();
        SetModifierQuery(nullptr);
        FormTest::TearDown();
    }
    void Activate() {
        drums->activateWindow();
        QApplication::setActiveWindow(drums);
        ASSERT_TRUE(QTest::qWaitForWindowActive(drums));
    }

    // The extra 5 pixels put the point inside the cell rather than on its border. LineX depends on
    // scroll and zoom, so a point must be computed after the view has changed, not kept from
    // before.
    QPoint At(int line, int track, int tick = 0) const {
        return {drums->Editor().Layout().LineX(line) + tick * TickWidth + 5, DrumsLayout::TrackY(track) + 5};
    }
    // As in Qt, button is the one that changed and held is the set down after the event: a press
    // includes its own button, a release does not, and a move has no changed button.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QMouseEvent e(type, at, drums->mapToGlobal(at), button, held, mods);
        QApplication::sendEvent(drums, &e);
    }
    void Click(QPoint at, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Mouse(QEvent::MouseButtonPress, at, b, b, mods);
        Mouse(QEvent::MouseButtonRelease, at, b, Qt::NoButton, mods);
    }
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, mods);
        Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, mods);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, mods);
    }
    // A key as the X server sends it to the active window: its evdev code + 8.
    static void Key(u32 scan, Qt::Key key, bool press, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, key, mods, scan + 8u, 0, 0);
        // Sent to the QWindow rather than the widget, as platform events arrive, so the key passes
        // the application's filter and then Qt's own routing to the focused widget.
        QApplication::sendEvent(QApplication::activeWindow()->windowHandle(), &e);
    }
    static void Tap(u32 scan, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Key(scan, key, true, mods);
        Key(scan, key, false, mods);
    }
    static void CtrlTap(u32 scan, Qt::Key key) {
        // Control is pressed as a key of its own because HeldModifiers reads CtrlDown, not the
        // modifiers carried by the letter's event.
        Key(29, Qt::Key_Control, true, Qt::ControlModifier);
        Tap(scan, key, Qt::ControlModifier);
        Key(29, Qt::Key_Control, false);
    }
    void LengthOf(int rows) { drums->LengthEdit().setText(QString::number(rows)); }
    static TDrumCell& Cell(int line, int track) {
        return *DrumCell(DrumPatternData[CurDrumPattern], line, track);
    }
    // The default argument is evaluated at each call, so it follows a pattern switch. Lifted notes
    // have left the pattern and are not counted until they land.
    static int Notes(int pattern = CurDrumPattern) {
        int n = 0;
        for (int i = 0; i < DrumCellsPerPattern; ++i) n += DrumNoteOn(DrumPatternData[pattern][i]) ? 1 : 0;
        return n;
    }
};

TEST_F(DrumsWindowTest, PenWritesPicksErasesAndPaints) {
    EXPECT_EQ(drums->windowTitle(), QStringLiteral("Motif de batterie - 00"));
    ASSERT_NE(DrumPatternData[0], nullptr);
    Click(At(2, 1));
    // Bit 0x80 marks a note and the low bits hold its tick, here 0.
    EXPECT_EQ(Cell(2, 1).Trigger, 0x80);
    EXPECT_EQ(Cell(2, 1).Volume, 128);
    EXPECT_EQ(drums->PositionLabel().text(), QStringLiteral("2 - 0"));
    // The volume is changed behind the editor's back, so the 40 in the edit and in the next note
    // can only come from the Alt click.
    Cell(2, 1).Volume = 40;
    Click(At(2, 1), Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(drums->VolumeEdit().text(), QStringLiteral("40"));
    Click(At(5, 3));
    EXPECT_EQ(Cell(5, 3).Volume, 40);
    Click(At(5, 3), Qt::RightButton);
    EXPECT_FALSE(DrumNoteOn(Cell(5, 3)));
    // A drag paints cell by cell.
    Mouse(QEvent::MouseButtonPress, At(0, 7), Qt::LeftButton, Qt::LeftButton);
    for (int line = 1; line < 6; ++line) Mouse(QEvent::MouseMove, At(line, 7), Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, At(5, 7), Qt::LeftButton, Qt::NoButton);
    for (int line = 0; line < 6; ++line) EXPECT_TRUE(DrumNoteOn(Cell(line, 7))) << line;
    // Tick zoom places at the tick clicked.
    drums->resize(1200, ClientHeight);
    // Zoom must be on before At() is asked for tick 4, as the columns move with it. The wider
    // window keeps that tick in view.
    drums->Action("tzoomb").trigger();
    Click(At(1, 0, 4));
    EXPECT_EQ(Cell(1, 0).Trigger, 0x80 | 4);
}

TEST_F(DrumsWindowTest, SelectAndMoveModesByMouse) {
    for (int line = 0; line < 4; ++line) WriteDrumNote(Cell(line, 0), 0x80, 100);
    drums->Action("dselectb").trigger();
    EXPECT_EQ(drums->Editor().mode, DrumsMode::Select);
    Drag(At(0, 0), At(1, 0));
    EXPECT_EQ(Notes(), 2);
    Drag(At(3, 0), At(3, 0), Qt::ShiftModifier); // adds
    EXPECT_EQ(Notes(), 1);
    Drag(At(0, 0), At(0, 0), Qt::ControlModifier); // deselects
    EXPECT_EQ(Notes(), 2);
    // Move: the floating notes go with the mouse; a click on an empty cell lands them.
    drums->Action("dmoveb").trigger();
    Drag(At(1, 0), At(9, 2));
    Click(At(15, 6));
    EXPECT_FALSE(drums->Editor().Layer().HasNotes());
    EXPECT_TRUE(DrumNoteOn(Cell(9, 2)));
    EXPECT_TRUE(DrumNoteOn(Cell(11, 2)));
    EXPECT_TRUE(DrumNoteOn(Cell(0, 0)));
    // A drag past the right edge scrolls a line at each move.
    Mouse(QEvent::MouseButtonPress, At(9, 2), Qt::LeftButton, Qt::LeftButton);
    // The mouse stays at one point, so each repeated move event scrolls by one line. The view
    // changes meanwhile, but of At() just the y is used, which does not depend on the scroll.
    for (int i = 0; i < 3; ++i)
        Mouse(QEvent::MouseMove, {drums->width() - 2, At(0, 2).y()}, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, {drums->width() - 2, At(0, 2).y()}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(drums->ScrollBar().value(), 3);
    EXPECT_EQ(drums->Editor().view.firstLine, 3);
}

TEST_F(DrumsWindowTest, SampleListChoosesTheTracksSample) {
    SampleNames[5] = "Snare \x80\xE9"; // stored as Windows-1252: the euro sign, e acute
    drums->RefillSampleList();
    DrumsSampleList& list = drums->SampleList();
    // x = 60 lies in the name column left of the grid, and the y falls into the row of track 2.
    Click({60, MouseTop + 2 * TrackPitch + 5}, Qt::RightButton);
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.Track(), 2);
    EXPECT_EQ(list.currentRow(), DrumSamples[2]);
    EXPECT_EQ(list.item(5)->text(), QString::fromUtf8("05 Snare \u20AC\u00E9"));
    EXPECT_EQ(DrumSampleText(5), list.item(5)->text()) << "the track's name as the list shows it";
    // Changing the row writes the track's sample at once; Return afterwards has nothing left to do
    // but close the list.
    list.setCurrentRow(5);
    EXPECT_EQ(DrumSamples[2], 5);
    Tap(28, Qt::Key_Return);
    EXPECT_FALSE(list.isVisible());
    // Escape and a click elsewhere close it too, the sample kept.
    Click({60, MouseTop + 5}, Qt::RightButton);
    ASSERT_TRUE(list.isVisible());
    Tap(1, Qt::Key_Escape);
    EXPECT_FALSE(list.isVisible());
    Click({60, MouseTop + 5}, Qt::RightButton);
    Click(At(0, 0));
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(DrumSamples[2], 5);
}

TEST_F(DrumsWindowTest, DoubleClickOnANameMakesItsSampleCurrent) {
    DrumSamples[4] = 0x21;
    Mouse(QEvent::MouseButtonDblClick, {60, MouseTop + 4 * TrackPitch + 5}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(CurSample, 0x21);
}

TEST_F(DrumsWindowTest, WheelMovesABeatOrALineANotch) {
    // 200 rows leave room to scroll, so the steps below are limited by the wheel rules and not by
    // the pattern's end.
    LengthOf(200);
    auto wheel = [this](int delta) {
        QWheelEvent e(QPointF(300, 100), drums->mapToGlobal(QPointF(300, 100)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        return Entries().toolWindows->Wheel(drums, e);
    };
    // One notch is a delta of 120 and moves LPB lines, so 120 gives 4 and 60 gives 2. The -240
    // would go back 8 lines from 6 and stops at 0.
    LPB.store(4);
    EXPECT_TRUE(wheel(120));
    EXPECT_EQ(drums->Editor().view.firstLine, 4);
    EXPECT_TRUE(wheel(60)); // half a notch: two lines, nothing kept
    EXPECT_EQ(drums->Editor().view.firstLine, 6);
    wheel(-240);
    EXPECT_EQ(drums->Editor().view.firstLine, 0); // not before the first line
    // In zoom a notch is one line, whatever LPB says.
    drums->SetZoom(true);
    wheel(120);
    EXPECT_EQ(drums->Editor().view.firstLine, 1);
    LPB.store(0); // counts as 1 outside zoom too
    drums->SetZoom(false);
    wheel(120);
    EXPECT_EQ(drums->Editor().view.firstLine, 2);
    EXPECT_EQ(drums->ScrollBar().value(), 2);
}

TEST_F(DrumsWindowTest, KeysCutCopyPasteVolumeAndDelete) {
    WriteDrumNote(Cell(0, 0), 0x80, 128);
    WriteDrumNote(Cell(4, 1), 0x80, 128);
    EXPECT_FALSE(drums->Action("dpasteb").isEnabled());
    CtrlTap(46, Qt::Key_C); // the whole pattern
    EXPECT_TRUE(drums->Action("dpasteb").isEnabled());
    CtrlTap(45, Qt::Key_X);
    EXPECT_EQ(Notes(), 0);
    // Pasted notes float: the layer holds them while the pattern still counts none. Delete then
    // discards them, so the count stays 0 afterwards.
    CtrlTap(47, Qt::Key_V);
    EXPECT_TRUE(drums->Editor().Layer().OccupiedAt(4, 1));
    Tap(111, Qt::Key_Delete); // evdev 111: the extended scan code $D3
    EXPECT_FALSE(drums->Editor().Layer().HasNotes());
    EXPECT_EQ(Notes(), 0);
    Tap(78, Qt::Key_Plus, Qt::KeypadModifier);
    Tap(78, Qt::Key_Plus, Qt::KeypadModifier);
    // Each key press changes the volume by 8: 128, 136, 144, and back to 136.
    EXPECT_EQ(drums->Editor().volume, 144);
    Tap(74, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(drums->VolumeEdit().text(), QStringLiteral("136"));
}

TEST_F(DrumsWindowTest, LoadAndSaveWithTheFileDialogs) {
    // A drum pattern selected for the first time takes its length from the song pattern of the
    // same number, so this must be set before the switch to 05.
    PatternRows[5] = 32;
    drums->PatternEdit().setText(QStringLiteral("05"));
    EXPECT_EQ(CurDrumPattern, 5);
    EXPECT_EQ(NumDrumPatterns, 6);
    EXPECT_EQ(drums->LengthEdit().text(), QStringLiteral("32"));
    WriteDrumNote(Cell(3, 3), 0x82, 77);
    // The prompter's texts are the queued answers to the file dialogs. This one has no extension,
    // and the saved file gets .qvp.
    prompter.texts.push_back(Path("riff"));
    drums->Save();
    ASSERT_EQ(prompter.choices.size(), 1u);
    EXPECT_EQ(prompter.choices[0].name, "Pattern05.qvp");
    EXPECT_EQ(LastPatternFolder.str(), folder.path().string());
    ASSERT_TRUE(std::filesystem::exists(Path("riff.qvp")));
    drums->PatternEdit().setText(QStringLiteral("07"));
    prompter.texts.push_back(Path("riff.qvp"));
    drums->Load();
    // The folder remembered by the save is offered again by the load.
    EXPECT_EQ(prompter.choices[1].folder, folder.path().string());
    // Cell() now reads pattern 7, so the note and the 32 rows below came through the file.
    EXPECT_EQ(Cell(3, 3).Trigger, 0x82);
    EXPECT_EQ(DrumPatternRows[7], 32);
    EXPECT_EQ(drums->LengthEdit().text(), QStringLiteral("32"));
}

TEST_F(DrumsWindowTest, LengthSetsTheRowsAndTheScrollBar) {
    drums->LengthEdit().setText(QStringLiteral("10"));
    EXPECT_EQ(DrumPatternRows[0], 10);
    EXPECT_FALSE(drums->ScrollBar().isEnabled());
    drums->LengthEdit().setText(QStringLiteral("100"));
    EXPECT_TRUE(drums->ScrollBar().isEnabled());
    // The last scroll position shows the final rows as a full page, so the maximum is the length
    // less the visible lines.
    EXPECT_EQ(drums->ScrollBar().maximum(), 100 - drums->Editor().Layout().visibleLines);
    drums->LengthEdit().setText(QStringLiteral("999"));
    // 999 is held to the 256 rows a drum pattern can have.
    EXPECT_EQ(DrumPatternRows[0], 256);
}

TEST_F(DrumsWindowTest, PlayCursorJumpsToThePageFromTheFollowStep) {
    FollowLine = 1;
    PlayDrumRow.store(45);
    // The last row handled must differ from the player's 45, so that the follow step sees a
    // movement.
    LastPlayDrumRow = 0;
    PatternEditor()->FollowPlayback();
    const int visible = drums->Editor().Layout().visibleLines;
    // Integer division picks the page: with 20 visible lines, 45 / 20 * 20 gives 40, and the
    // cursor stands inside the page rather than at its top.
    EXPECT_EQ(drums->Editor().view.firstLine, 45 / visible * visible);
    EXPECT_EQ(drums->ScrollBar().value(), drums->Editor().view.firstLine);
}

TEST_F(DrumsWindowTest, FloatingNotesLandOnSwitchAndSaveAndGoWithANewSong) {
    WriteDrumNote(Cell(1, 1), 0x80, 9);
    drums->Action("dselectb").trigger();
    Drag(At(1, 1), At(1, 1));
    ASSERT_TRUE(drums->Editor().Layer().HasNotes());
    // Following the player makes another drum pattern current: the note lands in pattern 0 first.
    SongLength = 2;
    // The order list and the player's position and pattern must agree: position 1 names drum
    // pattern 3, which the follow step then makes current.
    DrumOrderList[1] = 3;
    FollowPosition = 1;
    PlayPosition.store(1);
    PlayDrumPattern.store(3);
    PatternEditor()->FollowPlayback();
    EXPECT_EQ(CurDrumPattern, 3);
    EXPECT_EQ(drums->windowTitle(), QStringLiteral("Motif de batterie - 03"));
    EXPECT_FALSE(drums->Editor().Layer().HasNotes());
    // Pattern 0 is named outright because Cell() means pattern 3 by now.
    EXPECT_EQ(DrumCell(DrumPatternData[0], 1, 1)->Volume, 9);
    // A module save lands floating notes first.
    WriteDrumNote(Cell(2, 2), 0x80, 11);
    Drag(At(2, 2), At(2, 2));
    // With a file name already set, the save has no need to ask for one.
    ModuleFileName = Path("song.qv2");
    ASSERT_TRUE(form.Save());
    EXPECT_FALSE(drums->Editor().Layer().HasNotes());
    EXPECT_EQ(Cell(2, 2).Volume, 11);
    // A new song's clear discards them.
    Drag(At(2, 2), At(2, 2));
    // The clear frees the pattern blocks, so the floating note has no pattern to land in and must
    // be dropped.
    ClearModule(ClearAll);
    EXPECT_FALSE(drums->Editor().Layer().HasNotes());
}

TEST_F(DrumsWindowTest, DrumsOffHideTheWindow) {
    ASSERT_TRUE(drums->isVisible());
    form.DrumsSwitch();
    EXPECT_EQ(DrumsEnabled, 0);
    EXPECT_FALSE(drums->isVisible());
}

} // namespace
} // namespace qv2
