// The drums window's editing rules without a widget: selecting a drum pattern, the pen, the band, the move
// mode, the floating layer and the drum clipboard, on the song's own drum patterns.
#include <gtest/gtest.h>

#include <random>

#include "core/groove.h"
#include "core/play_state.h"
#include "support/song_fixture.h"
#include "ui/windows/drums/logic/drums_editor.h"

namespace qv2 {
namespace {

constexpr DrumsModifiers None{};
constexpr DrumsModifiers Shift{true, false, false};
constexpr DrumsModifiers Ctrl{false, true, false};
constexpr DrumsModifiers Alt{false, false, true};
constexpr DrumsButtons LeftHeld{true, false, false};

class DrumsEditorTest : public test::SongTest {
protected:
    DrumsEditor ed;

    void SetUp() override {
        SongTest::SetUp();
        std::fill(std::begin(GrooveTable), std::end(GrooveTable), u8{0});
        ASSERT_NE(SelectDrumPattern(0, false), nullptr);
    }
    void TearDown() override {
        std::fill(std::begin(GrooveTable), std::end(GrooveTable), u8{0});
        SongTest::TearDown();
    }

    // The middle of a cell's column (or of one of its ticks in zoom).
    int X(int line, int tick = 0) const {
        const DrumsLayout l = ed.Layout();
        return l.LineX(line) + tick * drums::TickWidth + 5;
    }
    static int Y(int track) { return drums::GridY + track * drums::TrackPitch + 5; }

    static TDrumCell& Cell(int line, int track, int pattern = CurDrumPattern) {
        return *DrumCell(DrumPatternData[pattern], line, track);
    }
    static void Put(int line, int track, u8 trigger, u8 volume = 128, int pattern = CurDrumPattern) {
        Cell(line, track, pattern) = {trigger, volume, 0, 0};
    }
    void Click(int line, int track, DrumsButton b = DrumsButton::Left, DrumsModifiers m = None) {
        ed.Press(X(line), Y(track), b, m);
        ed.Release(m);
    }
    void Band(int line1, int track1, int line2, int track2, DrumsModifiers m) {
        ed.Press(X(line1), Y(track1), DrumsButton::Left, m);
        ed.Move(X(line2), Y(track2), LeftHeld);
        ed.Release(m);
    }
    static int PatternNotes(int pattern = CurDrumPattern) {
        int n = 0;
        for (int i = 0; i < DrumCellsPerPattern; ++i) n += DrumNoteOn(DrumPatternData[pattern][i]) ? 1 : 0;
        return n;
    }
    int FloatingNotes() const {
        int n = 0;
        for (const TDrumCell& c : ed.Layer().Cells()) n += DrumNoteOn(c) ? 1 : 0;
        return n;
    }
};

TEST_F(DrumsEditorTest, SelectingAPatternFirstAllocatesItWithTheSongPatternsLength) {
    PatternRows[5] = 48;
    FollowPosition = 1;
    ASSERT_EQ(DrumPatternData[5], nullptr);
    ASSERT_NE(SelectDrumPattern(5, false), nullptr);
    EXPECT_EQ(CurDrumPattern, 5);
    EXPECT_EQ(DrumPatternRows[5], 48);
    EXPECT_EQ(NumDrumPatterns, 6);
    EXPECT_EQ(PlayDrumPattern.load(), 5);
    EXPECT_EQ(engine.calls.back(), "updateRowPointers");
    // While the main window follows the player, the player keeps its pattern; a smaller number keeps the
    // count.
    SelectDrumPattern(2, true);
    EXPECT_EQ(PlayDrumPattern.load(), 5);
    EXPECT_EQ(NumDrumPatterns, 6);
}

TEST_F(DrumsEditorTest, PenPlacesAtTheGrooveTickOrTheZoomedTick) {
    LPB.store(4);
    const u8 groove[4] = {0, 3, 0, 3};
    std::copy(std::begin(groove), std::end(groove), GrooveTable);
    Click(1, 2);
    EXPECT_EQ(Cell(1, 2).Trigger, 131);
    EXPECT_EQ(Cell(1, 2).Volume, 128);
    ed.view.zoom = true;
    ed.view.clientWidth = 1200;
    ed.Press(X(3, 4), Y(0), DrumsButton::Left, None);
    ed.Release(None);
    EXPECT_EQ(Cell(3, 0).Trigger, 0x80 | 4);
    // The right button erases trigger and volume; fine pitch and the fourth byte stay.
    Cell(3, 0).FinePitch = 9;
    ed.Press(X(3, 4), Y(0), DrumsButton::Right, None);
    EXPECT_EQ(Cell(3, 0).Trigger, 0);
    EXPECT_EQ(Cell(3, 0).Volume, 0);
    EXPECT_EQ(Cell(3, 0).FinePitch, 9);
}

TEST_F(DrumsEditorTest, AltPicksTheVolumeOfAnyNote) {
    Put(0, 0, 0x80, 40);     // tick 0
    Put(1, 0, 0x80 | 2, 72); // tick 2
    Cell(2, 0).Volume = 99;  // no note: nothing to pick
    for (const auto& [line, volume] : {std::pair{0, 40}, std::pair{1, 72}, std::pair{2, 72}}) {
        const DrumsEffect e = ed.Press(X(line), Y(0), DrumsButton::Left, Alt);
        ed.Release(Alt);
        EXPECT_EQ(ed.volume, volume) << line;
        EXPECT_EQ(e.volumePicked, line != 2);
    }
    EXPECT_EQ(Cell(0, 0).Trigger, 0x80); // untouched
}

TEST_F(DrumsEditorTest, PenPaintsCellByCellWithExactlyOneButton) {
    ed.volume = 64;
    ed.Press(X(0), Y(0), DrumsButton::Left, None);
    for (int line = 1; line < 4; ++line) ed.Move(X(line), Y(1), LeftHeld);
    ed.Move(X(5), Y(1), DrumsButtons{true, true, false}); // two buttons: nothing
    ed.Release(None);
    EXPECT_EQ(PatternNotes(), 4);
    EXPECT_EQ(Cell(2, 1).Volume, 64);
    EXPECT_FALSE(DrumNoteOn(Cell(5, 1)));
    ed.Press(X(1), Y(1), DrumsButton::Right, None);
    ed.Move(X(2), Y(1), DrumsButtons{false, true, false});
    ed.Release(None);
    EXPECT_EQ(PatternNotes(), 2);
    // A move without a press does nothing.
    ed.Move(X(8), Y(0), LeftHeld);
    EXPECT_EQ(PatternNotes(), 2);
}

TEST_F(DrumsEditorTest, AFastStrokeSetsOrErasesEveryLineItCrossed) {
    // 64 lines in 8 moves: the window hears of the drag only every eighth line.
    ed.view.clientWidth = DrumsMaxClientWidth(drums::TickWidth);
    ed.Press(X(0), Y(3), DrumsButton::Left, None);
    for (int line = 7; line < 64; line += 8) ed.Move(X(line), Y(3), LeftHeld);
    ed.Release(None);
    EXPECT_EQ(PatternNotes(), 64);
    for (int line = 0; line < 64; ++line) EXPECT_TRUE(DrumNoteOn(Cell(line, 3))) << line;
    // The eraser back over lines 40..10 in two moves.
    ed.Press(X(40), Y(3), DrumsButton::Right, None);
    ed.Move(X(25), Y(3), DrumsButtons{false, true, false});
    ed.Move(X(10), Y(3), DrumsButtons{false, true, false});
    ed.Release(None);
    EXPECT_EQ(PatternNotes(), 64 - 31);
    EXPECT_TRUE(DrumNoteOn(Cell(9, 3)));
    EXPECT_FALSE(DrumNoteOn(Cell(10, 3)));
    EXPECT_TRUE(DrumNoteOn(Cell(41, 3)));
    // A scroll between two moves: the stroke starts again where the mouse is, in the new view.
    ed.Press(X(0), Y(5), DrumsButton::Left, None);
    ed.view.firstLine = 30;
    ed.Move(X(33), Y(5), LeftHeld);
    ed.Release(None);
    EXPECT_TRUE(DrumNoteOn(Cell(0, 5)));
    EXPECT_TRUE(DrumNoteOn(Cell(33, 5)));
    EXPECT_EQ(PatternNotes(), 64 - 31 + 2);
}

TEST_F(DrumsEditorTest, NothingHappensWithoutABlockOrBeyondTheLength) {
    DrumPatternRows[0] = 4;
    Click(4, 0);
    Click(10, 0);
    EXPECT_EQ(PatternNotes(), 0);
    CurDrumPattern = 9; // no block
    const DrumsEffect e = ed.Press(X(0), Y(0), DrumsButton::Left, None);
    EXPECT_FALSE(e.redraw);
    EXPECT_FALSE(ed.ButtonDown());
    EXPECT_EQ(DrumPatternData[9], nullptr);
}

TEST_F(DrumsEditorTest, BandsLiftDeselectAndAdd) {
    ed.mode = DrumsMode::Select;
    for (int line = 0; line < 8; ++line) Put(line, line % 8, 0x80 | 1, 100);
    // Plain: the notes inside float (the band's corners in either order).
    Band(3, 3, 0, 0, None);
    EXPECT_EQ(FloatingNotes(), 4);
    EXPECT_EQ(PatternNotes(), 4);
    // Ctrl: the floating notes inside go back.
    Band(0, 0, 1, 7, Ctrl);
    EXPECT_EQ(FloatingNotes(), 2);
    EXPECT_TRUE(DrumNoteOn(Cell(0, 0)));
    EXPECT_EQ(Cell(1, 1).Volume, 100);
    // Shift adds without dropping the others.
    Band(6, 0, 7, 7, Shift);
    EXPECT_EQ(FloatingNotes(), 4);
    EXPECT_TRUE(ed.Layer().OccupiedAt(2, 2));
    EXPECT_TRUE(ed.Layer().OccupiedAt(7, 7));
    // Plain again: the previous selection lands first, then only the band's notes float.
    Band(0, 0, 0, 7, None);
    EXPECT_EQ(FloatingNotes(), 1);
    EXPECT_EQ(PatternNotes(), 7);
}

TEST_F(DrumsEditorTest, MoveModeDragsAndDrops) {
    ed.mode = DrumsMode::Move;
    Put(2, 1, 0x80 | 3, 90);
    Put(2, 5, 0x80, 128);
    // Left on a pattern note lifts it and starts the drag; the drag moves the origin.
    ed.Press(X(2), Y(1), DrumsButton::Left, None);
    ed.Move(X(6), Y(3), LeftHeld);
    ed.Release(None);
    EXPECT_FALSE(DrumNoteOn(Cell(2, 1)));
    EXPECT_TRUE(ed.Layer().OccupiedAt(6, 3));
    // A floating note wins over the pattern note under it; Shift puts it back.
    Put(6, 3, 0x80 | 1, 10);
    ed.Press(X(6), Y(3), DrumsButton::Left, Shift);
    ed.Release(Shift);
    EXPECT_EQ(Cell(6, 3).Trigger, 0x80 | 3);
    EXPECT_EQ(Cell(6, 3).Volume, 90);
    // Right on a pattern note picks its volume; a click on an empty cell drops the layer.
    ed.volume = 0;
    ed.Press(X(2), Y(5), DrumsButton::Right, None);
    ed.Release(None);
    EXPECT_EQ(ed.volume, 128);
    ed.Press(X(2), Y(5), DrumsButton::Left, None);
    ed.Move(X(3), Y(5), LeftHeld);
    ed.Release(None);
    Click(10, 0);
    EXPECT_FALSE(ed.Layer().HasNotes());
    EXPECT_TRUE(DrumNoteOn(Cell(3, 5)));
    EXPECT_FALSE(DrumNoteOn(Cell(2, 5)));
}

TEST_F(DrumsEditorTest, DragAtTheEdgeScrollsAndCarriesTheLayer) {
    ed.mode = DrumsMode::Move;
    Put(0, 0, 0x80);
    ed.Press(X(0), Y(0), DrumsButton::Left, None);
    const DrumsEffect e = ed.Move(ed.view.clientWidth - 5, Y(0), LeftHeld);
    EXPECT_TRUE(e.scrolled);
    EXPECT_EQ(ed.view.firstLine, 1);
    EXPECT_TRUE(ed.Layer().OccupiedAt(19, 0)); // the last visible line of the scrolled view
    ed.Move(10, Y(0), LeftHeld);
    EXPECT_EQ(ed.view.firstLine, 0);
    ed.Release(None);
}

TEST_F(DrumsEditorTest, LayerDropKeepsOnlyWhatLandsInThePattern) {
    DrumPatternRows[0] = 16;
    FloatingLayer layer;
    const DrumPatternRef p = CurrentDrumPattern();
    Put(0, 0, 0x80);
    Put(15, 7, 0x81);
    Put(10, 4, 0x82);
    layer.Lift(p, 0, 0);
    layer.Lift(p, 15, 7);
    layer.Lift(p, 10, 4);
    layer.Lift(p, 11, 4); // empty: nothing
    EXPECT_EQ(PatternNotes(), 0);
    layer.Shift(1, 0); // 15 -> 16: beyond the length
    layer.Drop(p);
    EXPECT_FALSE(layer.HasNotes());
    EXPECT_EQ(layer.OriginLine(), 0);
    EXPECT_EQ(PatternNotes(), 2);
    EXPECT_EQ(Cell(1, 0).Trigger, 0x80);
    EXPECT_EQ(Cell(11, 4).Trigger, 0x82);
    // Off the tracks is discarded too.
    layer.Lift(p, 1, 0);
    layer.Shift(0, -1);
    layer.Drop(p);
    EXPECT_EQ(PatternNotes(), 1);
}

TEST_F(DrumsEditorTest, RebaseMovesTheOriginByTheLeast) {
    SetDrumPatternLength(0, 256);
    FloatingLayer layer;
    const DrumPatternRef p = CurrentDrumPattern();
    Put(100, 0, 0x80);
    layer.Lift(p, 100, 0);
    layer.Shift(-300, 0); // origin -300: the note floats over line -200
    Put(0, 0, 0x81, 1);
    layer.Lift(p, 0, 0); // outside the window: origin -255
    EXPECT_EQ(layer.OriginLine(), -255);
    EXPECT_TRUE(layer.OccupiedAt(-200, 0));
    Put(200, 3, 0x82, 2);
    layer.Lift(p, 200, 3); // origin -55: the note at -200 falls off (it was off the pattern anyway)
    EXPECT_EQ(layer.OriginLine(), -55);
    EXPECT_TRUE(layer.OccupiedAt(0, 0));
    EXPECT_TRUE(layer.OccupiedAt(200, 3));
    EXPECT_FALSE(layer.OccupiedAt(-200, 0));
    // Origin -100 holding a note at line 0, lifting line 200: both kept. Fine pitch and the fourth byte
    // travel with a cell.
    FloatingLayer second;
    Put(100, 1, 0x80, 50);
    Cell(100, 1).FinePitch = -5;
    Cell(100, 1).Unused = 7;
    second.Lift(p, 100, 1);
    second.Shift(-100, 0);
    Put(200, 1, 0x80, 60);
    second.Lift(p, 200, 1);
    EXPECT_EQ(second.OriginLine(), -55);
    EXPECT_TRUE(second.OccupiedAt(0, 1));
    EXPECT_TRUE(second.OccupiedAt(200, 1));
    second.Shift(0, 1);
    second.PutBack(p, 0, 2);
    second.PutBack(p, 200, 2);
    EXPECT_FALSE(second.HasNotes());
    EXPECT_EQ(Cell(0, 2).FinePitch, -5);
    EXPECT_EQ(Cell(0, 2).Unused, 7);
    EXPECT_EQ(Cell(200, 2).Volume, 60);
    // A put-back off the pattern leaves the note floating.
    second.Lift(p, 0, 2);
    second.Shift(-10, 0);
    second.PutBack(p, -10, 2);
    EXPECT_TRUE(second.OccupiedAt(-10, 2));
}

TEST_F(DrumsEditorTest, ClipboardCopiesTheLayerOrTheWholePattern) {
    EXPECT_FALSE(ed.CanPaste());
    Put(0, 0, 0x80);
    Put(5, 2, 0x81);
    // An empty layer: the whole pattern, pasted as floating notes at (0, 0).
    ed.Copy();
    EXPECT_TRUE(ed.CanPaste());
    ed.Paste();
    EXPECT_EQ(ed.Layer().OriginLine(), 0);
    EXPECT_EQ(ed.Layer().OriginTrack(), 0);
    EXPECT_TRUE(ed.Layer().OccupiedAt(5, 2));
    ed.DiscardLayer();
    // Cut of the whole pattern zeroes every cell.
    Cell(9, 3).FinePitch = 4;
    ed.Cut();
    EXPECT_EQ(PatternNotes(), 0);
    EXPECT_EQ(Cell(9, 3).FinePitch, 0);
    // A partial copy keeps its origin; pasted into a scrolled view, the origin line is clamped into it.
    ed.Paste();
    ed.MergeLayer();
    ed.mode = DrumsMode::Select;
    Band(5, 2, 5, 2, None);
    EXPECT_EQ(FloatingNotes(), 1);
    ed.Cut(); // the layer only
    EXPECT_FALSE(ed.Layer().HasNotes());
    EXPECT_TRUE(DrumNoteOn(Cell(0, 0)));
    EXPECT_EQ(PatternNotes(), 1);
    ed.view.firstLine = 30;
    ed.Paste(); // lifted into an empty layer, the note kept origin (0, 0): clamped to line 30
    EXPECT_EQ(ed.Layer().OriginLine(), 30);
    EXPECT_EQ(ed.Layer().OriginTrack(), 0);
    EXPECT_TRUE(ed.Layer().OccupiedAt(35, 2));
    ed.view.firstLine = 0;
    ed.Paste(); // the floating note lands, the clipboard floats again at its own origin
    EXPECT_TRUE(DrumNoteOn(Cell(35, 2)));
    EXPECT_EQ(ed.Layer().OriginLine(), 0);
    EXPECT_TRUE(ed.Layer().OccupiedAt(5, 2));
}

TEST_F(DrumsEditorTest, PartialPasteIsClampedIntoTheVisibleLines) {
    DrumClipboard clip;
    clip.cells[0] = {0x80, 1, 0, 0};
    clip.originLine = 100;
    clip.originTrack = 3;
    clip.filled = true;
    FloatingLayer layer;
    PasteDrums(clip, layer, CurrentDrumPattern(), 0, 18);
    EXPECT_EQ(layer.OriginLine(), 18);
    EXPECT_EQ(layer.OriginTrack(), 3);
    clip.originLine = -40;
    PasteDrums(clip, layer, CurrentDrumPattern(), 20, 38);
    EXPECT_EQ(layer.OriginLine(), 20);
    EXPECT_TRUE(DrumNoteOn(Cell(18, 3))); // the first paste landed
}

TEST_F(DrumsEditorTest, FloatingNotesBelongToTheirPattern) {
    ed.mode = DrumsMode::Select;
    Put(4, 4, 0x80, 33);
    Band(4, 4, 4, 4, None);
    EXPECT_EQ(ed.LayerPattern(), 0);
    // Another pattern becomes current (following playback): its first click sends the notes home.
    ASSERT_NE(SelectDrumPattern(1, false), nullptr);
    Click(0, 0);
    EXPECT_FALSE(ed.Layer().HasNotes());
    EXPECT_EQ(Cell(4, 4, 0).Volume, 33);
    EXPECT_EQ(PatternNotes(1), 0);
    // Merged explicitly (switch, save) and discarded (a new song).
    Put(0, 0, 0x80, 1);
    Band(0, 0, 0, 0, None);
    ed.MergeLayer();
    EXPECT_FALSE(ed.Layer().HasNotes());
    EXPECT_TRUE(DrumNoteOn(Cell(0, 0)));
    Band(0, 0, 0, 0, None);
    ClearModule(ClearAll); // the blocks are freed: a merge now has nowhere to go and discards
    ed.MergeLayer();
    EXPECT_FALSE(ed.Layer().HasNotes());
    ASSERT_NE(SelectDrumPattern(1, false), nullptr);
    Put(1, 1, 0x80, 1);
    Band(1, 1, 1, 1, None);
    ClearModule(ClearAll);
    ed.DiscardLayer();
    EXPECT_FALSE(ed.Layer().HasNotes());
    EXPECT_EQ(ed.LayerPattern(), -1);
}

// A random sequence of lifts, put-backs, drags, drops and clears never makes a note, and loses only the
// notes dropped outside the pattern, dropped or put back over another note, or cleared.
TEST_F(DrumsEditorTest, RandomLayerOperationsNeverMakeNotes) {
    std::mt19937 rng(27);
    DrumPatternRows[0] = 32;
    const DrumPatternRef p = CurrentDrumPattern();
    for (int i = 0; i < 120; ++i)
        Put(static_cast<int>(rng() % 40), static_cast<int>(rng() % 8), 0x80 | (i % 6));
    FloatingLayer layer;
    auto floating = [&] {
        int n = 0;
        for (const TDrumCell& c : layer.Cells()) n += DrumNoteOn(c) ? 1 : 0;
        return n;
    };
    // Counts the floating notes whose pattern position passes the test.
    auto floatingWhere = [&](auto&& test) {
        int n = 0;
        for (int i = 0; i < DrumCellsPerPattern; ++i)
            if (DrumNoteOn(layer.Cells()[static_cast<std::size_t>(i)]))
                n += test(i / NumDrumTracks + layer.OriginLine(), i % NumDrumTracks + layer.OriginTrack())
                         ? 1
                         : 0;
        return n;
    };
    // What a drop may lose: notes landing off the pattern or over a note. What a re-base may lose: notes
    // dragged off the pattern's 256 x 8.
    auto lostByDrop = [&] {
        return floatingWhere([&](int l, int t) { return !p.Contains(l, t) || DrumNoteOn(p.At(l, t)); });
    };
    auto offPattern = [&] {
        return floatingWhere(
            [](int l, int t) { return l < 0 || l >= MaxRows || t < 0 || t >= NumDrumTracks; });
    };
    for (int step = 0; step < 400; ++step) {
        const int before = PatternNotes() + floating();
        const int line = static_cast<int>(rng() % 48) - 4;
        const int track = static_cast<int>(rng() % 10) - 1;
        int mayLose = 0;
        switch (rng() % 6) {
        case 0:
        case 1:
            mayLose = offPattern(); // a re-base lets go of notes dragged off the pattern
            layer.Lift(p, line, track);
            break;
        case 2:
            mayLose =
                layer.OccupiedAt(line, track) && p.Contains(line, track) && DrumNoteOn(p.At(line, track));
            layer.PutBack(p, line, track);
            break;
        case 3: layer.Shift(static_cast<int>(rng() % 9) - 4, static_cast<int>(rng() % 3) - 1); break;
        case 4:
            mayLose = lostByDrop();
            layer.Drop(p);
            break;
        case 5:
            if (rng() % 8 == 0) {
                mayLose = floating();
                layer.Clear();
            }
            break;
        }
        const int after = PatternNotes() + floating();
        ASSERT_LE(after, before) << "step " << step;
        ASSERT_GE(after, before - mayLose) << "step " << step;
    }
}

} // namespace
} // namespace qv2
