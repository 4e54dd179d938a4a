// The drums window's geometry: hit tests at both zooms, note placement with the groove table, the limits
// on Speed and LPB from files and extensions, the scroll range and the play cursor's page.
#include <gtest/gtest.h>

#include "core/groove.h"
#include "ui/windows/drums/logic/drums_geometry.h"

namespace qv2 {
namespace {

using namespace drums;

DrumsLayout Layout(int speed, int lpb, bool zoom, int width = 548, int first = 0) {
    DrumsView v;
    v.firstLine = first;
    v.zoom = zoom;
    v.clientWidth = width;
    return MakeDrumsLayout(v, MakeDrumsTiming(speed, lpb));
}

class GrooveTableTest : public ::testing::Test {
protected:
    void SetUp() override { std::fill(std::begin(GrooveTable), std::end(GrooveTable), u8{0}); }
    void TearDown() override { SetUp(); }
};

struct HitCase {
    const char* what;
    bool zoom;
    int first;
    int x;
    int y;
    int length;
    bool hits;
    int line;
    int track;
    int tick;
};

TEST_F(GrooveTableTest, HitTestsAtBothZooms) {
    GrooveTable[1] = 3;
    GrooveTable[3] = 3;
    const HitCase cases[] = {
        {"first cell", false, 0, 147, 51, 64, true, 0, 0, 0},
        {"the pixel before the first column counts to it", false, 0, 146, 50, 64, true, 0, 0, 0},
        {"line 1 takes its groove tick", false, 0, 167, 51, 64, true, 1, 0, 3},
        {"the gap below a row counts to it", false, 0, 150, 50 + 23, 64, true, 0, 0, 0},
        {"last track", false, 0, 150, 50 + 7 * 24 + 2, 64, true, 0, 7, 0},
        {"below the eight tracks", false, 0, 150, 50 + 8 * 24, 64, false, 0, 0, 0},
        {"left of the grid", false, 0, 145, 60, 64, false, 0, 0, 0},
        {"right of the grid area", false, 0, 548 - 9, 60, 64, false, 0, 0, 0},
        {"beyond the length", false, 0, 147 + 4 * 20, 60, 4, false, 0, 0, 0},
        {"last line of the length", false, 0, 147 + 3 * 20, 60, 4, true, 3, 0, 3},
        {"scrolled view", false, 10, 147 + 2 * 20, 60, 64, true, 12, 0, 0},
        {"zoom: tick column", true, 0, 147 + 4 * 20, 60, 64, true, 0, 0, 4},
        {"zoom: second line, tick 1", true, 0, 147 + 6 * 20 + 20, 60, 64, true, 1, 0, 1},
        {"zoom: beyond the length", true, 0, 147 + 6 * 20, 60, 1, false, 0, 0, 0},
    };
    for (const HitCase& c : cases) {
        const std::optional<DrumsHit> hit =
            HitDrumsGrid(c.x, c.y, Layout(6, 4, c.zoom, 548, c.first), c.length);
        ASSERT_EQ(hit.has_value(), c.hits) << c.what;
        if (!hit) continue;
        EXPECT_EQ(hit->line, c.line) << c.what;
        EXPECT_EQ(hit->track, c.track) << c.what;
        EXPECT_EQ(hit->tick, c.tick) << c.what;
    }
}

TEST(DrumsGeometry, NamesAndEdges) {
    EXPECT_EQ(HitDrumsName(8, 50), 0);
    EXPECT_EQ(HitDrumsName(135, 50 + 3 * 24 + 20), 3);
    EXPECT_EQ(HitDrumsName(100, 237), 7);
    EXPECT_FALSE(HitDrumsName(7, 60));
    EXPECT_FALSE(HitDrumsName(136, 60));
    EXPECT_FALSE(HitDrumsName(100, 238));
    const DrumsLayout l = Layout(6, 4, false);
    EXPECT_EQ(DrumsEdgeScroll(145, l), -1);
    EXPECT_EQ(DrumsEdgeScroll(146, l), 0);
    EXPECT_EQ(DrumsEdgeScroll(548 - 10, l), 0);
    EXPECT_EQ(DrumsEdgeScroll(548 - 9, l), 1);
    // A drag reaches the visible lines and the eight tracks wherever the mouse goes.
    const DrumsHit left = DrumsDragCell(-50, -50, Layout(6, 4, false, 548, 5));
    EXPECT_EQ(left.line, 5);
    EXPECT_EQ(left.track, 0);
    const DrumsHit right = DrumsDragCell(5000, 5000, Layout(6, 4, false, 548, 5));
    EXPECT_EQ(right.line, 5 + 19 - 1);
    EXPECT_EQ(right.track, 7);
}

TEST_F(GrooveTableTest, PlacementReadsTheGrooveTable) {
    GrooveTable[1] = 3;
    GrooveTable[3] = 3;
    EXPECT_EQ(GrooveTick(0, MakeDrumsTiming(6, 4)), 0);
    EXPECT_EQ(GrooveTick(1, MakeDrumsTiming(6, 4)), 3);
    EXPECT_EQ(GrooveTick(5, MakeDrumsTiming(6, 4)), 3);
    // A loaded entry above 31 places at 31; the file keeps its byte.
    GrooveTable[2] = 200;
    EXPECT_EQ(GrooveTick(2, MakeDrumsTiming(6, 4)), 31);
    EXPECT_EQ(GrooveTable[2], 200);
    // LPB 0 counts as 1 (every line takes entry 0); LPB 64: indexes from 32 on place at tick 0.
    GrooveTable[0] = 5;
    EXPECT_EQ(GrooveTick(7, MakeDrumsTiming(6, 0)), 5);
    GrooveTable[31] = 7;
    EXPECT_EQ(GrooveTick(31, MakeDrumsTiming(6, 64)), 7);
    EXPECT_EQ(GrooveTick(40, MakeDrumsTiming(6, 64)), 0);
    EXPECT_EQ(GrooveTick(64 + 1, MakeDrumsTiming(6, 64)), 3);
}

TEST(DrumsGeometry, SpeedAndLpbLimits) {
    // Speed 0 makes one tick a line (a column of 20, never 0); Speed 40 is held to the trigger's 32 ticks.
    EXPECT_EQ(MakeDrumsTiming(0, 4).ticks, 1);
    EXPECT_EQ(DrumsColumnWidth(true, MakeDrumsTiming(0, 4)), 20);
    EXPECT_EQ(MakeDrumsTiming(40, 4).ticks, 32);
    EXPECT_EQ(DrumsColumnWidth(true, MakeDrumsTiming(40, 4)), 640);
    EXPECT_EQ(MakeDrumsTiming(6, 0).lpb, 1);
    // A zoomed tick at Speed 40 stays in the tick field.
    const std::optional<DrumsHit> hit = HitDrumsGrid(146 + 31 * 20 + 5, 60, Layout(40, 4, true, 2000), 64);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->tick, 31);
    // A zoomed line wider than the view still shows one line, and the page jump does not divide by zero.
    const DrumsLayout wide = Layout(32, 4, true, 548);
    EXPECT_EQ(wide.visibleLines, 1);
    EXPECT_EQ(DrumsPlayCursorFirstLine(9, true, wide, 64), 9);
    EXPECT_EQ(DrumsMaxClientWidth(20), 20 * 256 + 152);
    EXPECT_EQ(DrumsVisibleLines(20 * 256 + 152 + 1000, 20), 256);
}

TEST(DrumsGeometry, ScrollRangeAndPlayCursorPage) {
    EXPECT_EQ(DrumsScrollMaximum(64, 19), 45);
    EXPECT_EQ(DrumsScrollMaximum(16, 19), 0);
    const DrumsLayout l = Layout(6, 4, false, 548);           // 19 lines
    EXPECT_EQ(DrumsPlayCursorFirstLine(5, true, l, 64), 0);   // in view
    EXPECT_EQ(DrumsPlayCursorFirstLine(20, true, l, 64), 19); // next page
    EXPECT_EQ(DrumsPlayCursorFirstLine(20, false, l, 64), 0); // FollowLine off
    // The last page is limited to the scroll range; the row stays visible.
    const int first = DrumsPlayCursorFirstLine(60, true, l, 64);
    EXPECT_EQ(first, 45);
    EXPECT_GE(60, first);
    EXPECT_LE(60, first + 18);
}

TEST(DrumsGeometry, NoteMark) {
    const DrumsTiming t = MakeDrumsTiming(6, 4);
    EXPECT_EQ(DrumNoteMarkSize({0x80 | 2, 128, 0, 0}, t), 4);
    EXPECT_EQ(DrumNoteMarkSize({0x80, 255, 0, 0}, t), 7);
    EXPECT_EQ(DrumNoteMarkSize({0x80, 10, 0, 0}, t), 0);
    EXPECT_FALSE(DrumNoteMarkSize({0x80, 0, 0, 0}, t));       // silent
    EXPECT_FALSE(DrumNoteMarkSize({0x80 | 6, 128, 0, 0}, t)); // at Speed: does not play
}

} // namespace
} // namespace qv2
