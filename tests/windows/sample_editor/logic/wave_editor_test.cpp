// The sample editor's mouse, wheel and keys on the view, headless: clicks and drags of the selection and the
// loop handles, the scroll bar's parts, the wheel, Home and End, and what each asks to draw again.
#include <gtest/gtest.h>

#include <array>

#include "core/song_blocks.h"
#include "core/song_state.h"
#include "support/song_fixture.h"
#include "ui/windows/sample_editor/logic/wave_editor.h"

namespace qv2 {
namespace {

// The editor works on the global current sample, cursor and selection, so SetUp puts each of them
// in a known state before a test presses anything.
class WaveEditorTest : public test::SongTest {
protected:
    WaveEditor editor;

    void SetUp() override {
        test::SongTest::SetUp();
        editor.View().SetClient(415, 286); // W 400, H 200
        CurSample = 3;
        SmpCursor = SmpSelStart = SmpSelEnd = 0;
        makeSample(40000);
    }
    // Bank sample 3: 8-bit mono, looped over 1000..3000.
    static void makeSample(std::uint32_t frames) {
        // The new block is swapped in first and the one it replaces is then freed, so a test may
        // call this again to change the length.
        FreeSampleData(SampleData[3].exchange(AllocSampleData(frames)));
        TSampleHeader& h = SampleHeaders[3];
        h.BytesPerSample = h.Channels = h.BytesPerFrame = 1;
        h.Size = h.Frames = frames;
        h.LoopType = LoopForward;
        // The loop bounds are fixed and don't follow the frame count, so a sample shorter than
        // 3000 frames gets a loop beyond its end.
        h.LoopStart = 1000;
        h.LoopEnd = 3000;
    }
};

TEST_F(WaveEditorTest, AClickWithoutMovingLeavesNoSelectionAndMovesTheCursor) {
    editor.View().SetZoom(10); // frames 10·x
    EXPECT_TRUE(editor.Press(50, 100).full);
    EXPECT_TRUE(editor.Release(50, 100).full);
    EXPECT_EQ(SmpCursor, 500u);
    EXPECT_EQ(SmpSelStart, 500u);
    EXPECT_EQ(SmpSelEnd, 500u);
    EXPECT_FALSE(editor.ButtonDown());
}

TEST_F(WaveEditorTest, DragsGiveOrderedSelectionsAndRedrawTheColumnsTheyCrossed) {
    editor.View().SetZoom(10);
    editor.Press(200, 100);
    // The pointer went from column 200 to 120. The columns to redraw span both places with one
    // more on either side, which covers the old bound's line as well as the new one.
    const WaveUpdate move = editor.Move(120, 100);
    EXPECT_FALSE(move.full);
    EXPECT_EQ(move.firstColumn, 119);
    EXPECT_EQ(move.lastColumn, 201);
    EXPECT_EQ(SmpSelEnd, 1200u) << "dragging: the end follows, out of order";
    // Release takes its own position as the last step of the drag (column 100, frame 1000), and
    // only then are the bounds put in order.
    editor.Release(100, 100);
    EXPECT_EQ(SmpSelStart, 1000u);
    EXPECT_EQ(SmpSelEnd, 2000u);
    EXPECT_EQ(SmpCursor, 1000u);

    // Grabbing a bound (within 4 pixels) moves that bound.
    editor.Press(198, 100);
    // The press was at column 198, frame 1980. The cursor takes the bound's exact frame, 2000, so
    // grabbing a bound doesn't shift it by the pointer's offset.
    EXPECT_EQ(SmpCursor, 2000u) << "the end's bound was taken";
    editor.Move(300, 100);
    editor.Release(300, 100);
    EXPECT_EQ(SmpSelStart, 1000u);
    EXPECT_EQ(SmpSelEnd, 3000u);

    // Past the box: the view scrolls while the button is down, and the frame is clamped to the sample.
    editor.View().SetZoom(50); // selection bounds at columns 20 and 60
    // Column 390 is far from both bounds, so this starts a new selection at 390 * 50 = 19500 and
    // doesn't move an old one.
    editor.Press(390, 100);
    EXPECT_EQ(editor.Move(-5, 100).scrolled, 0) << "already at the start";
    // Column 420 is 20 columns past the 400 of the box, and 20 * 50 = 1000 frames.
    EXPECT_EQ(editor.Move(420, 100).scrolled, 1000);
    // Even without more scrolling, column 1000 would be frame 1000 + 1000 * 50 = 51000, beyond the
    // 40000 of the sample.
    editor.Release(1000, 100);
    EXPECT_EQ(SmpSelStart, 19500u);
    EXPECT_EQ(SmpSelEnd, 40000u) << "clamped to the frames";
}

TEST_F(WaveEditorTest, LoopHandlesDragWithinTheirClampsAndWriteTheHeaderAtOnce) {
    editor.View().SetZoom(10); // loop start at column 100, end at 300
    struct Case {
        int pressY, toX;
        std::uint32_t start, end;
    };
    // The target frame is toX * 10. Column 400 asks for 4000 and stops at the loop end, 3000;
    // column 50 asks for 500 and stops at the loop start, 1000. Equal bounds are allowed.
    const Case cases[] = {
        {3, 150, 1500, 3000},   // the start's handle at the top
        {3, 400, 3000, 3000},   // no further than the end
        {180, 250, 1000, 2500}, // the end's handle above the scroll bar
        {180, 50, 1000, 1000},  // no lower than the start
    };
    for (const Case& c : cases) {
        // Each case moves one of the bounds, so both are put back before the next press looks for
        // a handle.
        SampleHeaders[3].LoopStart = 1000;
        SampleHeaders[3].LoopEnd = 3000;
        // Both presses miss their handle's column by 4. The expected frames come from toX alone,
        // so that offset isn't carried into the drag.
        const int x = c.pressY < 8 ? 104 : 296; // within 8 pixels
        editor.Press(x, c.pressY);
        const WaveUpdate u = editor.Move(c.toX, c.pressY);
        EXPECT_EQ(+SampleHeaders[3].LoopStart, c.start) << c.toX;
        EXPECT_EQ(+SampleHeaders[3].LoopEnd, c.end) << c.toX;
        // The redraw must reach at least 9 columns left of both pointer places, to cover a handle
        // that is wider than its line. From 104 to 150 it has to begin at 95 or before.
        EXPECT_LE(u.firstColumn, std::min(x, c.toX) - 9);
        editor.Release(c.toX, c.pressY);
        EXPECT_EQ(SmpSelStart, 0u) << "the selection untouched";
    }
    SampleHeaders[3].LoopType = LoopNone;
    // The last case left the end at 1000. Without this the start couldn't be dragged past 1000 to
    // 1200.
    SampleHeaders[3].LoopEnd = 3000;
    editor.Press(104, 3);
    editor.Move(120, 3);
    EXPECT_EQ(+SampleHeaders[3].LoopStart, 1200u) << "the handles are there with the loop off too";
}

TEST_F(WaveEditorTest, ScrollBarPartsStepAndTheThumbDrags) {
    editor.View().SetZoom(10); // span 4000, thumb at 16 + start·368/40000
    // With H 200 the scroll bar takes the bottom 16 rows, so y = 190 is inside it, and x = 390 is
    // inside the 16 columns of the right arrow.
    WaveUpdate u = editor.Press(390, 190);
    EXPECT_EQ(u.scrolled, 10) << "right arrow: a zoom's frames";
    EXPECT_EQ(editor.HeldScrollPart(), ScrollPart::RightArrow);
    // Repeat takes the held part's step again. Once the button is released no part is held, and it
    // scrolls nothing.
    EXPECT_EQ(editor.Repeat().scrolled, 10);
    editor.Release(390, 190);
    EXPECT_EQ(editor.Repeat().scrolled, 0);

    // At start 20 the thumb covers columns 16 to 51, so 300 is to its right. After the page it
    // begins at column 52, which leaves column 20 to its left for the page back.
    u = editor.Press(300, 190);
    EXPECT_EQ(u.scrolled, 4000) << "page right: a view";
    editor.Release(300, 190);
    u = editor.Press(20, 190);
    EXPECT_EQ(u.scrolled, -4000) << "page left";
    editor.Release(20, 190);
    EXPECT_EQ(editor.View().Start(), 20);

    const ThumbGeometry t = editor.View().Thumb(40000);
    // The drag is measured from where the thumb was taken, here one column inside it. It moves 46
    // columns, worth 46 * 40000 / 368 = 5000 frames, so the view goes from 20 to 5020.
    editor.Press(t.left + 1, 190);
    u = editor.Move(t.left + 47, 190);
    EXPECT_EQ(editor.View().Start(), (20 + 46 * 40000 / 368) / 10 * 10) << "a multiple of the zoom";
    editor.Release(t.left + 47, 190);
    EXPECT_EQ(SmpSelStart, 0u);
}

TEST_F(WaveEditorTest, DoubleClickSelectsAllAboveTheScrollBar) {
    editor.DoubleClick(10, 10);
    EXPECT_EQ(SmpSelStart, 0u);
    EXPECT_EQ(SmpSelEnd, 40000u);
    // With no frames there is nothing to select or point at, so a press and SelectAll must both
    // report that no drawing is needed.
    makeSample(0);
    SmpSelEnd = 0;
    EXPECT_FALSE(editor.Press(10, 10).Any()) << "nothing without frames";
    EXPECT_FALSE(editor.SelectAll().Any());
}

TEST_F(WaveEditorTest, WheelScrollsAQuarterViewPerNotchOrZoomsWithTheMiddleButton) {
    editor.View().SetZoom(10);
    EXPECT_EQ(editor.Wheel(120, false).scrolled, 1000);
    // Two notches back would be 2000 frames, but the view is only 1000 from the start. The update
    // reports the distance really scrolled.
    EXPECT_EQ(editor.Wheel(-240, false).scrolled, -1000) << "clamped at 0";
    EXPECT_TRUE(editor.Wheel(120, true).full);
    EXPECT_EQ(editor.View().Zoom(), 20u) << "a positive delta zooms out";
    editor.Wheel(-120, true);
    EXPECT_EQ(editor.View().Zoom(), 10u);
}

TEST_F(WaveEditorTest, HomeEndAndEndingADragForTheClipboard) {
    SmpSelStart = 5;
    SmpSelEnd = 50;
    editor.End();
    // The cursor may stand at the frame count itself, one past the last frame. Home and End also
    // collapse the selection onto the cursor.
    EXPECT_EQ(SmpCursor, 40000u);
    EXPECT_EQ(SmpSelStart, 40000u);
    editor.Home();
    EXPECT_EQ(SmpSelEnd, 0u);

    editor.View().SetZoom(10);
    editor.Press(300, 100);
    editor.Move(100, 100);
    // EndDrag finishes the drag where it stands, with no release: the bounds were 3000 and 1000
    // and must be in order before they are used.
    EXPECT_TRUE(editor.EndDrag());
    EXPECT_EQ(SmpSelStart, 1000u);
    EXPECT_EQ(SmpSelEnd, 3000u);
    EXPECT_FALSE(editor.ButtonDown());
}

TEST_F(WaveEditorTest, ShowFramesScrollsAsLittleAsBringsThemIntoView) {
    // Zoom 10: the view spans 4000 of the 40000 frames.
    struct Case {
        const char* what;
        std::int64_t startBefore;
        std::uint32_t first, end;
        std::int64_t startAfter;
    };
    // A range to the right puts its end at the view's end, 9500 - 4000 = 5500. The last view
    // starts at 40000 - 4000 = 36000.
    const Case cases[] = {
        {"already in view", 1000, 1500, 2000, 1000},
        {"right of the view: its end at the right edge", 0, 9000, 9500, 5500},
        {"left of the view: its start at the left edge", 20000, 3000, 3100, 3000},
        {"wider than the view: from its start", 0, 10000, 20000, 10000},
        {"at the sample's end: no further than the last view", 0, 39900, 40000, 36000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor.View().SetZoom(10);
        // ScrollTo limits the start by the span, so the zoom has to be set before it.
        editor.View().ScrollTo(c.startBefore, 40000);
        const WaveUpdate u = editor.ShowFrames(c.first, c.end);
        EXPECT_EQ(editor.View().Start(), c.startAfter);
        EXPECT_EQ(u.scrolled, c.startAfter - c.startBefore);
    }
}

TEST_F(WaveEditorTest, PointerShapes) {
    // At this zoom the selection bounds are at columns 50 and 70 and the loop start is at column
    // 100.
    editor.View().SetZoom(10);
    SmpSelStart = 500;
    SmpSelEnd = 700;
    EXPECT_EQ(editor.PointerAt(200, 195), WavePointer::Arrow);
    EXPECT_EQ(editor.PointerAt(105, 2), WavePointer::SizeHorizontal) << "the loop start's handle";
    // The same column as the line before, but lower down: the loop start is taken by its handle at
    // the top, not along its whole line.
    EXPECT_EQ(editor.PointerAt(105, 50), WavePointer::IBeam);
    EXPECT_EQ(editor.PointerAt(53, 50), WavePointer::SizeHorizontal) << "within 3 of a bound";
    EXPECT_EQ(editor.PointerAt(54, 50), WavePointer::IBeam);
}

} // namespace
} // namespace qv2
