// The pattern grid's composition, read back through a synthetic font whose every glyph carries its own
// number: column rules of both modes, the cursor field and its offsets past hidden groups, selection and row
// attributes, the layout, row numbers and the Framework margins.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/config_state.h"
#include "core/pattern_edit.h"
#include "core/pattern_edit_state.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "support/song_fixture.h"
#include "ui/main/glyphs/pattern_fonts.h"
#include "ui/main/pattern/cell_compose.h"
#include "ui/main/pattern/pattern_display.h"

namespace qv2 {
namespace {

// Pixel (x, y) of glyph g = x / 8: rows 0..6 hold the bits of g at the glyph's first column, row 11 is set
// everywhere (a glyph was drawn), the rest 0.
std::vector<u8> SyntheticFont() {
    std::vector<u8> f(FontStripWidth * FontStripHeight, 0);
    for (int x = 0; x < FontStripWidth; ++x) {
        const int g = x / 8;
        f[11 * FontStripWidth + x] = 1;
        if (x % 8 == 0)
            for (int y = 0; y < 7; ++y) f[y * FontStripWidth + x] = static_cast<u8>((g >> y) & 1);
    }
    return f;
}

// What an 8-pixel glyph position of an image shows: the strip offset of its glyph, or -1 for blank.
struct Read {
    int offset;
    u8 attr;
};
Read ReadGlyph(const u8* pixels, int bytesPerLine, int x) {
    const u8 marker = pixels[11 * bytesPerLine + x];
    if ((marker & 7) == 0) return {-1, static_cast<u8>(marker & 0xF8)};
    int g = 0;
    for (int y = 0; y < 7; ++y) g |= (pixels[y * bytesPerLine + x] & 1) << y;
    return {g * 8, static_cast<u8>(marker & 0xF8)};
}

constexpr int Empty8 = 528, Empty16 = 0, Q = 288;
int Hex(int v) {
    return GlyphOffsets[HexGlyph(v)];
}
int Letter(int v) {
    return GlyphOffsets[CommandLetterGlyph(v)];
}

class PatternDisplayTest : public test::SongTest {
protected:
    std::vector<u8> font = SyntheticFont();
    GlyphRow row{};
    CellLook look;

    void SetUp() override {
        SongTest::SetUp();
        look.visible = ColumnVisible;
    }
    // The glyphs at 8-pixel steps from x over `count` positions of the composed cell.
    std::vector<int> glyphs(int x, int count) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i) out.push_back(ReadGlyph(row.pixels, GlyphRowWidth, x + 8 * i).offset);
        return out;
    }
    void compose(std::vector<u8> cell, int width = 144) {
        cell.resize(7);
        ComposeCell(row, font.data(), cell.data(), look, width);
    }
};

TEST_F(PatternDisplayTest, NativeColumnsByTheirRules) {
    struct Case {
        std::vector<u8> cell;
        int x, count;
        std::vector<int> want;
    };
    const std::vector<Case> cases = {
        {{97}, 2, 3, {304, 312, 320}},                                 // key off: the bar
        {{100}, 2, 3, {Q, Q + 8, Q}},                                  // three "?"
        {{49 | 0x80}, 2, 3, {48 * 0 + 16, 24, Hex(4)}},                // C-4, bit 7 ignored
        {{0}, 2, 3, {Empty16, Empty16 + 8, Empty16}},                  // empty note
        {{0, 0x05}, 30, 2, {-1, Hex(5)}},                              // instrument 5: high 0 blank
        {{0, 0x00}, 30, 2, {-1, -1}},                                  // instrument 0 blank
        {{0, 0, 0x90}, 50, 2, {Hex(8), Hex(0)}},                       // volume $90: "80"
        {{0, 0, 0xA3}, 50, 2, {GlyphOffsets[GlyphSlideDown], Hex(3)}}, // slide down 3
        {{0, 0, 0xE5}, 50, 2, {Empty8, Empty8}},
        {{0, 0, 0, 0x80}, 70, 2, {Hex(8), Hex(0)}}, // panning
        {{0, 0, 0, 0}, 70, 2, {Empty8, Empty8}},
        {{0, 0, 0, 0, 0, 0x05, 0x0A}, 90, 2, {Empty8, Hex(0)}}, // effect 0 with $0A05
        {{0, 0, 0, 0, 0, 0x05, 0x0A}, 108, 4, {Empty8, Letter(10), Hex(0), Hex(5)}},
        {{0, 0, 0, 0, 0x10, 0x20, 0x01}, 90, 2, {Hex(1), Hex(0)}}, // $10 with H 1: "A"
        {{0, 0, 0, 0, 0x10, 0x20, 0x01}, 108, 4, {Empty8, Letter(10), Hex(2), Hex(0)}},
        {{0, 0, 0, 0, 0x05, 0, 0}, 90, 2, {Empty8, Hex(5)}},                  // a leading 0 is a mark
        {{0, 0, 0, 0, 0x05, 0, 0}, 108, 4, {Empty8, Empty8, Empty8, Empty8}}, // P 0: marks
        {{0, 0, 0, 0, 0x25, 0x34, 0x12}, 108, 4, {Hex(1), Hex(2), Hex(3), Hex(4)}},
        {{0, 0, 0, 0, 0, 0, 0}, 90, 2, {Empty8, Empty8}},
        {{0, 0, 0, 0, 0, 0, 0}, 108, 4, {Empty8, Empty8, Empty8, Empty8}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        compose(cases[i].cell);
        EXPECT_EQ(glyphs(cases[i].x, cases[i].count), cases[i].want) << i;
    }
}

TEST_F(PatternDisplayTest, ShowZeroesShowsInstrumentAndEffectButNotVolumeOrPanning) {
    look.showZeroes = true;
    compose({});
    EXPECT_EQ(glyphs(30, 2), (std::vector<int>{Hex(0), Hex(0)}));
    EXPECT_EQ(glyphs(50, 2), (std::vector<int>{Empty8, Empty8}));
    EXPECT_EQ(glyphs(70, 2), (std::vector<int>{Empty8, Empty8}));
    EXPECT_EQ(glyphs(90, 2), (std::vector<int>{Hex(0), Hex(0)}));
    EXPECT_EQ(glyphs(108, 4), (std::vector<int>{Hex(0), Hex(0), Hex(0), Hex(0)}));
}

TEST_F(PatternDisplayTest, XMVolumeLettersAndEffect) {
    look.xmMode = true;
    struct Case {
        u8 volume;
        int glyph;
    };
    for (const Case c :
         {Case{0x50, Hex(4)}, Case{0x63, GlyphOffsets[GlyphSlideDown]},
          Case{0x73, GlyphOffsets[GlyphSlideUp]}, Case{0x83, GlyphOffsets[GlyphFineDown]},
          Case{0x93, GlyphOffsets[GlyphFineUp]}, Case{0xA3, Letter(28)}, Case{0xB3, Letter(31)},
          Case{0xC3, Letter(25)}, Case{0xD3, GlyphOffsets[GlyphPanLeft]},
          Case{0xE3, GlyphOffsets[GlyphPanRight]}, Case{0xF3, Letter(22)}}) {
        compose({0, 0, c.volume, 0x0F, 0x21}, 98);
        EXPECT_EQ(glyphs(50, 2), (std::vector<int>{c.glyph, Hex(c.volume == 0x50 ? 0 : 3)})) << int(c.volume);
        EXPECT_EQ(glyphs(70, 3), (std::vector<int>{Hex(15), Hex(2), Hex(1)})); // effect F 21, never blanked
    }
}

TEST_F(PatternDisplayTest, TonePortamentoDimsTheNoteInBothModes) {
    compose({49, 1, 0, 0, 3, 0, 0});
    EXPECT_EQ(ReadGlyph(row.pixels, GlyphRowWidth, 2).attr, AttrDimmed);
    compose({49, 1, 0, 0, 0, 0x20, 0x05}); // effect 0, letter 5
    EXPECT_EQ(ReadGlyph(row.pixels, GlyphRowWidth, 18).attr, AttrDimmed);
    compose({49, 1, 0, 0, 4, 0, 0});
    EXPECT_EQ(ReadGlyph(row.pixels, GlyphRowWidth, 2).attr, 0);
    look.xmMode = true;
    compose({49, 1, 0xF0, 0, 0}, 98);
    EXPECT_EQ(ReadGlyph(row.pixels, GlyphRowWidth, 2).attr, AttrDimmed);
    compose({97, 0, 0, 3, 0}, 98); // a key off is not dimmed
    EXPECT_EQ(ReadGlyph(row.pixels, GlyphRowWidth, 2).attr, 0);
}

TEST_F(PatternDisplayTest, CursorFieldInsideSelectionAndPastHiddenGroups) {
    look.cursorRow = true;
    look.cursorColumn = 5;
    look.selected = true;
    compose({49, 1});
    // The cursor row's bit everywhere; the selection toggles the cursor field off and the rest on.
    EXPECT_EQ(ReadGlyph(row.pixels, GlyphRowWidth, 70).attr, AttrCursorRow);
    EXPECT_EQ(ReadGlyph(row.pixels, GlyphRowWidth, 78).attr, AttrCursorRow | AttrSelected);
    // Volume hidden: column 5 is drawn at 68 - 20 + 2, the first panning digit of the narrower cell.
    ColumnVisible[ColVolume] = 0;
    look.selected = false;
    compose({49, 1, 0, 0x80}, 124);
    EXPECT_EQ(ReadGlyph(row.pixels, GlyphRowWidth, 50).attr, AttrCursorRow | AttrSelected);
    EXPECT_EQ(glyphs(50, 2), (std::vector<int>{Hex(8), Hex(0)}));
    ColumnVisible[ColPanning] = 0;
    look.cursorColumn = 9;
    compose({}, 104);
    EXPECT_EQ(ReadGlyph(row.pixels, GlyphRowWidth, 106 - 40 + 2).attr, AttrCursorRow | AttrSelected);
}

TEST_F(PatternDisplayTest, BeatRowsOnlyOutsideTheSelection) {
    look.beat = true;
    compose({});
    EXPECT_EQ(ReadGlyph(row.pixels, GlyphRowWidth, 2).attr, AttrBeat);
    look.selected = true;
    compose({});
    EXPECT_EQ(ReadGlyph(row.pixels, GlyphRowWidth, 2).attr, AttrSelected);
}

TEST_F(PatternDisplayTest, LayoutOfA300PixelGrid) {
    TPatternDisplay d(24 + 4 * 144, 0, 300);
    EXPECT_EQ(d.RowsAbove, 11);
    EXPECT_EQ(d.RowsBelow, 12);
    EXPECT_EQ(d.LastVisibleTrack, 3);
    EXPECT_EQ(d.LowerTop - d.UpperEnd, 23);
    EXPECT_EQ(d.CursorTextTop, d.UpperEnd + 6);
    ColumnVisible[ColEffect] = 0;
    d.ComputeLayout();
    EXPECT_EQ(d.TrackWidth, 90);
    ModuleMode = 1;
    ColumnVisible[ColEffect] = 1;
    d.ComputeLayout();
    EXPECT_EQ(d.TrackWidth, 98);
}

class GridTest : public PatternDisplayTest {
protected:
    TPatternDisplay d{24 + 2 * 144, 0, 120};
    void SetUp() override {
        PatternDisplayTest::SetUp();
        GridRedrawEnabled = 1;
        // The row numbers come from the program's work font: the synthetic one.
        FontStrip strip;
        std::copy(font.begin(), font.end(), strip.begin());
        PatternFonts().setFont(0, strip);
        SelectFont(0);
        d.Font = WorkFontBitmap();
        NumTracks = 2;
        PatternRows[0] = 200;
    }
    Read at(int x, int y) { return ReadGlyph(d.CanvasPixels() + y * d.CanvasWidth(), d.CanvasWidth(), x); }
};

TEST_F(GridTest, RowNumbersDecimalAndHexadecimal) {
    CursorRow = 123;
    d.RedrawAll();
    EXPECT_EQ(at(8, d.CursorTextTop).offset, Hex(2));
    EXPECT_EQ(at(16, d.CursorTextTop).offset, Hex(3));
    EXPECT_EQ(at(8, d.CursorTextTop).attr, AttrCursorRow);
    Display[DispHexadecimal] = 1;
    PatternRows[0] = 256;
    CursorRow = 255;
    d.RedrawAll();
    EXPECT_EQ(at(8, d.CursorTextTop).offset, Hex(15));
    EXPECT_EQ(at(16, d.CursorTextTop).offset, Hex(15));
    // Rows beyond the pattern are background.
    EXPECT_EQ(at(8, d.LowerTop).offset, -1);
}

TEST_F(GridTest, PlayRowMarkedOnlyWhilePlayingWithoutFollowing) {
    CursorRow = 10;
    PlayRow.store(12);
    PlayState.store(PlaySong);
    FollowLine = 0;
    d.RedrawAll();
    EXPECT_EQ(at(8, d.LowerTop + 12).attr & AttrSelected, AttrSelected);
    FollowLine = 1;
    d.RedrawRowNumbers();
    EXPECT_EQ(at(8, d.LowerTop + 12).attr & AttrSelected, 0);
    PlayState.store(PlayStopped);
}

TEST_F(GridTest, FrameworkLeavesTheMarginsFree) {
    PatternCellAt(0, 1, 0)[0] = 49;
    CursorRow = 0;
    d.RedrawAll();
    d.SetSelectionStart(0, 1); // the selection's bit shows where the cell's margins were copied
    const auto pixel = [&](int x, int y) { return d.CanvasPixels()[y * d.CanvasWidth() + x]; };
    EXPECT_EQ(at(32, d.LowerTop).offset, 16);
    EXPECT_EQ(pixel(30, d.LowerTop), AttrSelected); // without Framework the margins come along
    Display[DispFramework] = 1;
    d.RedrawRow(1);
    EXPECT_EQ(at(32, d.LowerTop).offset, 16);
    EXPECT_EQ(pixel(30, d.LowerTop), 0);
    EXPECT_EQ(pixel(31, d.LowerTop), 0);
    // The cursor row, which has no separators, copies the whole cell.
    d.RedrawRow(0);
    EXPECT_EQ(pixel(30, d.CursorTextTop), AttrCursorRow);
}

TEST_F(GridTest, ScrollByMatchesAWholeRedraw) {
    for (int r = 0; r < 200; ++r) PatternCellAt(0, r, 1)[0] = static_cast<u8>(r % 96 + 1);
    CursorRow = 40;
    d.RedrawAll();
    for (int delta : {1, -2, 3}) {
        d.ScrollBy(delta);
        const std::vector<u8> scrolled(d.CanvasPixels(),
                                       d.CanvasPixels() + d.CanvasWidth() * d.CanvasHeight());
        d.RedrawAll();
        const std::vector<u8> whole(d.CanvasPixels(), d.CanvasPixels() + d.CanvasWidth() * d.CanvasHeight());
        EXPECT_EQ(scrolled, whole) << delta;
    }
    EXPECT_EQ(CursorRow, 42);
}

TEST_F(GridTest, SelectionRedrawsOnlyChangedCellsAndMouseMapping) {
    CursorRow = 20;
    d.RedrawAll();
    d.SetSelectionStart(1, 22);
    d.SetSelectionEnd(1, 22, 18, 0);
    EXPECT_TRUE(d.CellSelected(0, 19));
    EXPECT_FALSE(d.CellSelected(0, 23));
    d.NormaliseSelection();
    EXPECT_EQ(d.SelStartRow, 18);
    EXPECT_EQ(d.SelEndTrack, 1);
    // x 30 starts the first track; the band's last 5 pixels give the next row.
    EXPECT_EQ(d.TrackAtX(29), -1);
    EXPECT_EQ(d.TrackAtX(30), 0);
    EXPECT_EQ(d.TrackAtX(30 + 144), 1);
    EXPECT_EQ(d.TrackAtX(30 + 2 * 144), -1);
    int row = 0;
    EXPECT_EQ(d.AreaAtY(d.UpperEnd + 1, row), TPatternDisplay::Area::Band);
    EXPECT_EQ(row, 20);
    d.AreaAtY(d.LowerTop - 5, row);
    EXPECT_EQ(row, 21);
    d.AreaAtY(d.LowerTop - 6, row);
    EXPECT_EQ(row, 20);
    EXPECT_EQ(d.AreaAtY(d.RowsTop, row), TPatternDisplay::Area::Upper);
    EXPECT_EQ(row, 20 - d.RowsAbove);
    EXPECT_EQ(d.AreaAtY(d.LowerTop, row), TPatternDisplay::Area::Lower);
    EXPECT_EQ(row, 21);
}

} // namespace
} // namespace qv2
