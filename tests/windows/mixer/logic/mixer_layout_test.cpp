// The mixer's geometry: column maps with and without drum columns, the resize rule with its snapping and
// scroll bar, the first column kept in range when the columns change, and what lies under a point.
#include <gtest/gtest.h>

#include "core/song_state.h"
#include "ui/windows/mixer/logic/mixer_layout.h"
#include "ui/windows/mixer/logic/mixer_state.h"

namespace qv2 {
namespace {

// With 16 tracks and drums, columns 0 to 7 hold channels 32 to 39 and columns 8 to 23 hold tracks
// 0 to 15, 24 in all. Slot 40 keeps the master's own number whatever the count, and 32 tracks with
// 8 drums fill the 40 slots before it.
TEST(MixerLayout, ColumnMapPutsDrumsFirst) {
    std::array<u8, MixerMaxColumns + 1> map{};
    EXPECT_EQ(BuildColumnMap(map, 16, true), 24);
    EXPECT_EQ(map[0], 32);
    EXPECT_EQ(map[7], 39);
    EXPECT_EQ(map[8], 0);
    EXPECT_EQ(map[23], 15);
    EXPECT_EQ(map[40], 40);
    EXPECT_EQ(BuildColumnMap(map, 16, false), 16);
    EXPECT_EQ(map[0], 0);
    EXPECT_EQ(BuildColumnMap(map, 32, true), 40);
}

// A width is 84 pixels plus 56 for each column, and the window snaps to a whole number of columns.
// The scroll maximum is the count less the visible columns: 10 shown out of 24 leave 14.
TEST(MixerLayout, ResizeSnapsAndShowsTheScrollBarOnlyWhileColumnsAreHidden) {
    struct Case {
        int width, count;
        MixerResize expect;
    };
    // The half-column cases pin rounding to the even number: 28 extra pixels are exactly half of
    // 56, so 10.5 goes down and 11.5 goes up, while 27 and 29 fall plainly on either side.
    const Case cases[] = {
        {84 + 24 * 56, 24, {24, 84 + 24 * 56, 0, false}},
        {84 + 30 * 56, 24, {24, 84 + 24 * 56, 0, false}}, // never more than the columns
        {84 + 10 * 56 + 27, 24, {10, 84 + 10 * 56, 14, true}},
        {84 + 10 * 56 + 28, 24, {10, 84 + 10 * 56, 14, true}}, // 10.5 rounds to the even 10
        {84 + 11 * 56 + 28, 24, {12, 84 + 12 * 56, 12, true}}, // 11.5 rounds to 12
        {84 + 10 * 56 + 29, 24, {11, 84 + 11 * 56, 13, true}},
        {40, 24, {0, 84, 24, false}}, // no column at all: nothing to scroll
    };
    for (const Case& c : cases) {
        const MixerResize r = ResizeMixer(c.width, c.count);
        EXPECT_EQ(r.visible, c.expect.visible) << c.width;
        EXPECT_EQ(r.clientWidth, c.expect.clientWidth) << c.width;
        EXPECT_EQ(r.scrollMaximum, c.expect.scrollMaximum) << c.width;
        EXPECT_EQ(r.scrollShown, c.expect.scrollShown) << c.width;
    }
}

// One state is carried through the steps, each starting from what the previous one left, so their
// order matters.
TEST(MixerLayout, DrumSwitchRelaysAndKeepsTheFirstColumnInRange) {
    NumTracks = 16;
    DrumsEnabled = 1;
    ModuleMode = 0;
    MixerState s;
    s.showDrumColumns = true;
    ApplyResize(s, 84 + 10 * 56);
    EXPECT_EQ(s.columnCount, 24);
    // The highest first column with 10 of 24 visible: 24 - 10.
    s.firstColumn = 14; // the last page
    s.selected = 20;
    s.showDrumColumns = false;
    ApplyResize(s, 84 + 10 * 56);
    EXPECT_EQ(s.columnCount, 16);
    // Without the drums 16 columns remain, so the first column is pulled back to 16 - 10 = 6.
    EXPECT_EQ(s.firstColumn, 6);
    EXPECT_EQ(s.selected, MixerNoFader) << "a selection beyond the columns is dropped";
    s.showDrumColumns = true;
    ApplyResize(s, 84 + 10 * 56);
    EXPECT_EQ(s.columnCount, 24);
    // Already in range, so it stays at 6; the earlier 14 is not restored.
    EXPECT_EQ(s.firstColumn, 6);
    NumTracks = 4; // the song shrinks: the first column follows
    RebuildColumns(s);
    EXPECT_EQ(s.columnCount, 12);
    EXPECT_EQ(s.visible, 10);
    // 4 tracks and 8 drums make 12 columns, and 12 - 10 = 2.
    EXPECT_EQ(s.firstColumn, 2);
    ModuleMode = 1; // XM mode has no drum columns
    RebuildColumns(s);
    EXPECT_EQ(s.columnCount, 4);
    // Four columns fit in a page of 10, so the limit stops at 0 instead of going to -6.
    EXPECT_EQ(s.firstColumn, 0);
}

// Columns start at x = 88 and repeat every 56 pixels; the calls show 5 columns from column 3 on,
// so x = 88 is column 3 and x = 144 is column 4.
TEST(MixerLayout, HitTestNative) {
    const MixerRows rows = MixerRowsFor(false);
    EXPECT_EQ(rows.top, 58);
    EXPECT_EQ(rows.height, 230);
    struct Case {
        int x, y;
        MixerPart part;
        int column;
    };
    // Cases come in pairs around an edge: a fader spans 24 pixels, so +23 hits and +24 misses, and
    // the mute button takes +24 to +47. The last case, 88 + 5 * 56, is where a sixth column would
    // begin.
    const Case cases[] = {
        {88, 58, MixerPart::Fader, 3},          {88 + 23, 185, MixerPart::Fader, 3},
        {88 + 24, 100, MixerPart::None, 0},     {88 + 24, 4, MixerPart::Mute, 3},
        {88 + 47, 15, MixerPart::Mute, 3},      {88 + 48, 4, MixerPart::None, 0},
        {88 + 2, 22, MixerPart::Effect, 3},     {88 + 1, 22, MixerPart::None, 0},
        {88 + 56 + 10, 40, MixerPart::Solo, 4}, {88 + 10, 192, MixerPart::Output, 3},
        {8, 58, MixerPart::Fader, 40},          {31, 185, MixerPart::Fader, 40},
        {32, 100, MixerPart::None, 0},          {60, 4, MixerPart::DrumSwitch, 40},
        {8, 40, MixerPart::SoloMode, 40},       {75, 51, MixerPart::ClipLamp, 40},
        {20, 22, MixerPart::Effect, 40},        {88 + 5 * 56, 60, MixerPart::None, 0}, // beyond the visible
    };
    for (const Case& c : cases) {
        const MixerHit h = HitTestMixer(c.x, c.y, rows, 3, 5, 24);
        EXPECT_EQ(h.part, c.part) << c.x << "," << c.y;
        // The column of a miss is not compared, so the 0 in those cases is only a filler.
        if (c.part != MixerPart::None) {
            EXPECT_EQ(h.column, c.column) << c.x << "," << c.y;
        }
    }
}

// Without the effect row, what lies below moves up 18 pixels: y = 22 hits the solo button here but
// the effect in the other layout, and the faders start at 40 instead of 58. The point at y = 174
// is where the output row would be, 192 - 18, and hits nothing.
TEST(MixerLayout, HitTestCompactHasNoEffectOrOutputRow) {
    const MixerRows rows = MixerRowsFor(true);
    EXPECT_EQ(rows.top, 40);
    EXPECT_EQ(rows.height, 196);
    EXPECT_EQ(HitTestMixer(90, 4, rows, 0, 4, 4).part, MixerPart::None);
    EXPECT_EQ(HitTestMixer(88 + 30, 4, rows, 0, 4, 4).part, MixerPart::Mute);
    EXPECT_EQ(HitTestMixer(90, 22, rows, 0, 4, 4).part, MixerPart::Solo);
    EXPECT_EQ(HitTestMixer(90, 174, rows, 0, 4, 4).part, MixerPart::None);
    EXPECT_EQ(HitTestMixer(90, 40, rows, 0, 4, 4).part, MixerPart::Fader);
}

// Scrolls no further than needed with 4 columns visible from 5 on. Column 2 lies to the left and
// becomes the first, 6 is already within 5 to 8, and 12 becomes the last of 9 to 12.
TEST(MixerLayout, ScrollingAColumnIntoView) {
    EXPECT_EQ(FirstColumnShowing(2, 5, 4), 2);
    EXPECT_EQ(FirstColumnShowing(6, 5, 4), 5);
    EXPECT_EQ(FirstColumnShowing(12, 5, 4), 9);
}

} // namespace
} // namespace qv2
