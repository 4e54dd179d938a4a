// Cursor keys over the grid: rows wrapping modulo the pattern, columns skipping hidden groups in both modes,
// the Alt block end, Tab and the step key.
#include <gtest/gtest.h>

#include "core/cursor_keys.h"

namespace qv2 {
namespace {

struct Visible {
    u8 v[3];
};

CursorGrid grid(bool xm, Visible vis, int rows = 64) {
    static Visible keep;
    keep = vis;
    return {rows, 4, 8, xm, keep.v};
}

TEST(CursorKeys, RowsWrapModuloThePattern) {
    const CursorGrid g = grid(false, {{1, 1, 1}});
    KeyCursor k{60, 0, 0};
    ASSERT_TRUE(MoveCursorKey(ScanPgDn, false, k, g));
    EXPECT_EQ(WrapRow(k.row, k.rowDelta, g.rows), 0); // PgDn from 60 with LPB 4
    k = {2, 0, 0};
    MoveCursorKey(ScanPgUp, false, k, g);
    EXPECT_EQ(WrapRow(k.row, k.rowDelta, g.rows), 62);
    EXPECT_EQ(WrapRow(3, 200, 64), 11); // an add step beyond the pattern still lands inside
    EXPECT_EQ(WrapRow(3, -200, 64), 59);
    k = {30, 0, 0};
    MoveCursorKey(ScanEnd, false, k, g);
    EXPECT_EQ(k.rowDelta, 33);
    MoveCursorKey(ScanHome, false, k, g);
    EXPECT_EQ(k.rowDelta, -30);
    EXPECT_FALSE(MoveCursorKey(30, false, k, g));
}

TEST(CursorKeys, ColumnsSkipHiddenGroups) {
    struct Case {
        bool xm;
        Visible vis;
        u8 scan;
        int column, track;
        int wantColumn, wantTrack;
    };
    const Case cases[] = {
        {false, {{1, 1, 1}}, ScanRight, 12, 7, 0, 0}, // to the next track, wrapping to 0
        {false, {{1, 1, 1}}, ScanLeft, 0, 0, 12, 7},  // to the last column of the last track
        {false, {{0, 0, 0}}, ScanRight, 2, 3, 0, 4},  // all hidden: 2 to the next track's note
        {false, {{0, 1, 1}}, ScanRight, 2, 3, 5, 3},  {false, {{1, 0, 1}}, ScanRight, 4, 3, 7, 3},
        {false, {{1, 1, 0}}, ScanRight, 6, 3, 0, 4},  {false, {{1, 1, 0}}, ScanLeft, 0, 3, 6, 2},
        {false, {{0, 0, 0}}, ScanLeft, 0, 3, 2, 2},   {false, {{1, 0, 1}}, ScanLeft, 7, 3, 4, 3},
        {true, {{1, 1, 1}}, ScanRight, 7, 3, 0, 4},   {true, {{0, 1, 0}}, ScanRight, 2, 3, 0, 4},
        {true, {{1, 1, 0}}, ScanLeft, 0, 3, 4, 2},    {true, {{0, 1, 1}}, ScanLeft, 5, 3, 2, 3},
    };
    for (const Case& c : cases) {
        KeyCursor k{0, c.column, c.track};
        MoveCursorKey(c.scan, false, k, grid(c.xm, c.vis));
        EXPECT_EQ(k.column, c.wantColumn) << c.xm << " " << c.column;
        EXPECT_EQ(k.track, c.wantTrack) << c.xm << " " << c.column;
    }
}

TEST(CursorKeys, AHiddenGroupUnderTheCursorSendsItBack) {
    struct Case {
        bool xm;
        Visible vis;
        int column, want;
    };
    const Case cases[] = {
        {false, {{1, 1, 1}}, 9, 9}, {false, {{1, 1, 0}}, 9, 6}, {false, {{1, 0, 0}}, 12, 4},
        {false, {{0, 0, 0}}, 8, 2}, {false, {{0, 1, 1}}, 3, 2}, {true, {{1, 1, 0}}, 7, 4},
        {true, {{0, 1, 0}}, 5, 2},  {true, {{0, 1, 1}}, 5, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VisibleColumnAtOrBefore(c.column, grid(c.xm, c.vis)), c.want) << c.xm << " " << c.column;
}

TEST(CursorKeys, AltMovesTheBlockEndAndTheCursorWithIt) {
    const CursorGrid g = grid(false, {{1, 1, 1}});
    KeyCursor k{1, 3, 0};
    k.blockEndRow = 1;
    k.blockEndTrack = 0;
    MoveCursorKey(ScanUp, true, k, g);
    EXPECT_EQ(k.blockEndRow, 0);
    EXPECT_EQ(k.rowDelta, -1);
    MoveCursorKey(ScanUp, true, k, g);
    EXPECT_EQ(k.blockEndRow, 63); // wraps within the pattern
    MoveCursorKey(ScanLeft, true, k, g);
    EXPECT_EQ(k.blockEndTrack, 7);
    EXPECT_EQ(k.track, 7);
    EXPECT_EQ(k.column, 3); // the column stays
    MoveCursorKey(ScanEnd, true, k, g);
    EXPECT_EQ(k.blockEndRow, 63);
}

TEST(CursorKeys, TabAndStep) {
    KeyCursor k{0, 5, 3};
    NextTrackKey(k, 8, true, false); // Shift off column 0: only to column 0
    EXPECT_EQ(k.track, 3);
    EXPECT_EQ(k.column, 0);
    NextTrackKey(k, 8, true, false);
    EXPECT_EQ(k.track, 2);
    k.column = 4;
    NextTrackKey(k, 8, false, true); // Ctrl keeps the column
    EXPECT_EQ(k.track, 3);
    EXPECT_EQ(k.column, 4);
    k.track = 7;
    NextTrackKey(k, 8, false, false);
    EXPECT_EQ(k.track, 0);
    EXPECT_EQ(k.column, 0);
    k.track = 0;
    NextTrackKey(k, 8, true, true);
    EXPECT_EQ(k.track, 7);

    EXPECT_EQ(SteppedAddStep(32, false), 0);
    EXPECT_EQ(SteppedAddStep(0, true), 32);
    EXPECT_EQ(SteppedAddStep(4, false), 5);
    EXPECT_EQ(SteppedAddStep(4, true), 3);
}

} // namespace
} // namespace qv2
