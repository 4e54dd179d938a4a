// The sample editor's view: box size, See Everything, the zoom commands and their centring, scrolling and the
// scroll bar's geometry.
#include <gtest/gtest.h>

#include "ui/windows/sample_editor/logic/wave_view.h"

namespace qv2 {
namespace {

// A box 400 wide: client 412..415 wide; H = 200.
WaveView box400() {
    WaveView v;
    v.SetClient(415, 286);
    return v;
}

TEST(WaveView, BoxSizeFromTheClientArea) {
    WaveView v;
    // The width is 415 - 12 = 403, taken down to a multiple of 4. The height is 286 - 86 = 200,
    // and the scroll bar's 16 rows leave row 183 as the last one of the waveform.
    v.SetClient(415, 286);
    EXPECT_EQ(v.Width(), 400);
    EXPECT_EQ(v.Height(), 200);
    EXPECT_EQ(v.LastRow(), 183);
    v.SetClient(WaveMinClientWidth, WaveMinClientHeight);
    EXPECT_EQ(v.Width(), 400);
    EXPECT_EQ(v.Height(), 42);
}

TEST(WaveView, SeeEverythingAndTheZoomBounds) {
    WaveView v = box400();
    // Reset shows the whole sample: 44100 / 400 + 1 = 111 frames a column. The + 1 makes the
    // columns cover the remainder that the division drops.
    v.Reset(44100);
    EXPECT_EQ(v.Zoom(), 111u);
    EXPECT_EQ(v.Start(), 0);
    v.ZoomOut(44100, 0);
    EXPECT_EQ(v.Zoom(), 111u) << "never beyond frames / W + 1";
    // Each step halves the zoom, so ten are more than enough to get from 111 to 1 and try to go
    // below it.
    for (int i = 0; i < 10; ++i) v.ZoomIn(44100, 0);
    EXPECT_EQ(v.Zoom(), 1u) << "never below 1";
    v.ZoomOut(44100, 0);
    EXPECT_EQ(v.Zoom(), 2u);

    // A long sample in a narrow box needs more than 16 bits of zoom.
    v.Reset(30000000);
    // 30000000 / 400 + 1 = 75001. The span is then longer than the sample, so the only start left
    // is 0.
    EXPECT_EQ(v.Zoom(), 75001u);
    EXPECT_EQ(v.Span(), 30000400);
    EXPECT_EQ(v.MaxStart(30000000), 0);

    v.SetZoom(500);
    v.Fit(44100);
    EXPECT_EQ(v.Zoom(), 111u) << "a drawing lowers a zoom above the sample's";
}

TEST(WaveView, ZoomKeepsTheCursorAtTheCentreWhenInView) {
    struct Case {
        const char* what;
        int command; // 0 in, 1 out, 2 one to one
        std::int64_t start;
        std::uint32_t zoom, cursor;
        std::int64_t newStart;
    };
    // At zoom 16 the view spans 6400 frames; zooming in halves that to 3200, so the centred frame
    // is 1600 from the new start. Zooming out doubles it, half being 6400, and one to one spans
    // 400, half being 200. The view's end counts as inside when zooming in but not when zooming
    // out, where the middle, 10000 + 3200, is kept instead.
    const Case cases[] = {
        {"in, cursor inside", 0, 0, 16, 3200, 3200 - 1600},
        {"in, cursor exactly at the view's end", 0, 0, 16, 6400, 6400 - 1600},
        {"in, cursor outside: the middle", 0, 0, 16, 9000, 3200 - 1600},
        {"out, cursor inside", 1, 10000, 16, 12000, 12000 - 6400},
        {"out, cursor exactly at the view's end: the middle", 1, 10000, 16, 16400, 13200 - 6400},
        {"one to one, cursor inside", 2, 0, 16, 5000, 5000 - 200},
        {"one to one at the start: clamped", 2, 0, 16, 10, 0},
    };
    for (const Case& c : cases) {
        WaveView v = box400();
        v.SetZoom(c.zoom);
        v.ScrollTo(c.start, 100000);
        if (c.command == 0) v.ZoomIn(100000, c.cursor);
        if (c.command == 1) v.ZoomOut(100000, c.cursor);
        if (c.command == 2) v.ZoomOneToOne(100000, c.cursor);
        EXPECT_EQ(v.Start(), c.newStart) << c.what;
    }
}

TEST(WaveView, ZoomSelectionFitsAndCentresTheSelection) {
    WaveView v = box400();
    v.ZoomSelection(100000, 1000, 5000);
    // 4000 / 400 + 1 = 11, so the view spans 4400 frames, and the 400 to spare are shared: it
    // starts 200 before the selection, at 800.
    EXPECT_EQ(v.Zoom(), 11u);
    EXPECT_EQ(v.Start(), 1000 + (4000 - 4400) / 2);
    v.ZoomSelection(100000, 0, 100);
    EXPECT_EQ(v.Zoom(), 1u);
    // Centring 100 frames in a view of 400 would start it at -150.
    EXPECT_EQ(v.Start(), 0) << "clamped";
}

TEST(WaveView, ScrollBarGeometryAndParts) {
    WaveView v = box400();
    v.Reset(44100);
    ThumbGeometry t = v.Thumb(44100);
    EXPECT_EQ(t.left, 16);
    // The track is 400 less two arrows of 16. At zoom 111 the view spans 44400 frames, more than
    // the sample, so the plain proportion would give 370 columns.
    EXPECT_EQ(t.width, 368) << "narrowed to end at W - 16";
    v.SetZoom(10);
    v.ScrollTo(22050, 44100);
    t = v.Thumb(44100);
    // 22050 is half the sample, so the thumb starts half way along the track: 184 + 16 = 200.
    EXPECT_EQ(t.left, 22050 * 368 / 44100 + 16);
    EXPECT_EQ(t.width, 4000 * 368 / 44100);
    v.SetZoom(1);
    EXPECT_EQ(v.Thumb(44100).width, 3) << "400 * 368 / 44100";
    v.SetZoom(1);
    EXPECT_EQ(v.Thumb(10000000).width, 2) << "never below 2";
    EXPECT_EQ(v.Thumb(0).width, 0);

    v.SetZoom(10);
    t = v.Thumb(44100);
    EXPECT_EQ(v.ScrollPartAt(0, 44100), ScrollPart::LeftArrow);
    EXPECT_EQ(v.ScrollPartAt(15, 44100), ScrollPart::LeftArrow);
    EXPECT_EQ(v.ScrollPartAt(385, 44100), ScrollPart::RightArrow);
    EXPECT_EQ(v.ScrollPartAt(t.left - 1, 44100), ScrollPart::PageLeft);
    // The thumb is half-open: its left column belongs to it, and the column at left + width
    // already pages right.
    EXPECT_EQ(v.ScrollPartAt(t.left, 44100), ScrollPart::Thumb);
    EXPECT_EQ(v.ScrollPartAt(t.left + t.width, 44100), ScrollPart::PageRight);
}

TEST(WaveView, ScrollStripsLeftToDraw) {
    struct Case {
        std::int64_t delta;
        ScrollStrip strip;
    };
    // At zoom 10, 100 frames shift the picture by 10 columns. The strip to draw is those 10 and
    // one more next to them, 389 up to 400, or 0 up to 11 the other way. From 4000 frames on, a
    // full view, nothing of the old picture can be kept.
    const Case cases[] = {
        {100, {10, 389, 400, false}}, {-100, {-10, 0, 11, false}}, {5, {0, 0, 4, false}},
        {4000, {0, 0, 400, true}},    {-5000, {0, 0, 400, true}},
    };
    for (const Case& c : cases) {
        const ScrollStrip s = ScrollStripFor(c.delta, 10, 400);
        EXPECT_EQ(s.shift, c.strip.shift) << c.delta;
        EXPECT_EQ(s.first, c.strip.first) << c.delta;
        EXPECT_EQ(s.last, c.strip.last) << c.delta;
        EXPECT_EQ(s.whole, c.strip.whole) << c.delta;
    }
}

} // namespace
} // namespace qv2
