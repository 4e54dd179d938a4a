/*
 * Draws one pattern cell as pixels in a caller-supplied GlyphRow. ComposeCell clears the cell's
 * area, then walks a GlyphPen from left to right through the columns, with helpers turning the
 * volume and effect bytes into digits, letters or symbols. Attributes come last, as bits over the
 * finished pixels: first ORed over the note and the cursor field, then XORed across the whole
 * width. DimCellColumn works on a row already composed.
 */
#include "ui/main/pattern/cell_compose.h"

#include <cstring>

#include "core/pattern_columns.h"
#include "core/pattern_edit_state.h"
#include "core/song_state.h"
#include "ui/main/pattern/grid_layout.h"

namespace qv2 {

namespace {

constexpr int BytesPerLine = GlyphRowWidth;

// Writes glyphs left to right from a start x.
class GlyphPen {
public:
    GlyphPen(GlyphRow& row, const u8* font, int x) : row_(row), font_(font), x_(x) {}
    void glyph(int code) { put(GlyphOffsets[code]); }
    void wide(int code) { // a 16-pixel glyph
        put(GlyphOffsets[code]);
        put(GlyphOffsets[code] + 8);
    }
    void hex(int v) { glyph(HexGlyph(v)); }
    void hexByte(int v) {
        hex(v >> 4);
        hex(v & 15);
    }
    void empty(int count = 1) {
        for (int i = 0; i < count; ++i) glyph(GlyphEmpty8);
    }
    void letter(int v) { glyph(v >= 0 && v < 36 ? CommandLetterGlyph(v) : GlyphQuestion); }
    void skip(int pixels) { x_ += pixels; }
    int x() const { return x_; }

private:
    void put(int offset) {
        PutGlyph(font_, offset, row_.pixels, BytesPerLine, x_, 0);
        x_ += GlyphWidth;
    }
    GlyphRow& row_;
    const u8* font_;
    int x_;
};

// A volume value whose high part is a symbol and whose low part is always v and 15.
struct VolumeRange {
    int from;
    int glyph;
};

// Values 16 to 159 print as hex with 16 taken off, so 0x50 shows as 40. From 160 each block of 16
// has its own symbol: 179 gives index (179 - 160) / 16 = 1, slide up, and the digit 3. The rest
// become two blanks, which keep the pen in step.
void nativeVolume(GlyphPen& p, u8 v) {
    constexpr VolumeRange symbols[] = {
        {160, GlyphSlideDown}, {176, GlyphSlideUp}, {192, GlyphFineDown}, {208, GlyphFineUp}};
    if (v < 16 || v >= 224) return p.empty(2);
    if (v < 160) return p.hexByte(v - 16);
    p.glyph(symbols[(v - 160) / 16].glyph);
    p.hex(v & 15);
}

void xmVolume(GlyphPen& p, u8 v) {
    // Ten symbols cover 96 to 255 in blocks of 16, so the index ends at (255 - 96) / 16 = 9.
    constexpr int symbols[] = {
        GlyphSlideDown,         GlyphSlideUp,           GlyphFineDown, GlyphFineUp,   CommandLetterGlyph(28),
        CommandLetterGlyph(31), CommandLetterGlyph(25), GlyphPanLeft,  GlyphPanRight, CommandLetterGlyph(22)};
    if (v < 16) return p.empty(2);
    if (v < 96) return p.hexByte(v - 16);
    p.glyph(symbols[(v - 96) / 16]);
    p.hex(v & 15);
}

// Each branch moves the pen 54 pixels, the effect's share of the track width: two glyphs, 2
// pixels, four glyphs, 4 pixels. Effect 0 with parameter 0x0342 shows 0, the letter glyph for 3,
// then 42; effect 0x10 with 0x0742 shows 10, the letter glyph for 16, then 42.
void nativeEffect(GlyphPen& p, const TPatternCell& c, bool showZeroes) {
    const int e = c.Effect;
    const int param = c.Param;
    const int h = param >> 8;
    const int l = param & 255;
    if ((e == 0 && param != 0) || (e == 0x10 && h != 0)) {
        // A command letter in the parameter's high byte.
        if (e == 0) {
            p.empty();
            p.hex(0);
        } else {
            p.hexByte(e);
        }
        p.skip(2);
        p.empty();
        p.letter(e == 0 ? h : h + 9);
        p.hexByte(l);
    } else if (showZeroes) {
        p.hexByte(e);
        p.skip(2);
        p.hexByte(h);
        p.hexByte(l);
    } else if (e == 0) {
        p.empty(2);
        p.skip(2);
        p.empty(4);
    } else {
        if (e < 16)
            p.empty();
        else
            p.hex(e >> 4);
        p.hex(e & 15);
        p.skip(2);
        if (param == 0) {
            p.empty(4);
        } else {
            p.hexByte(h);
            p.hexByte(l);
        }
    }
    p.skip(4);
}

bool tonePortamento(bool xmMode, const u8* cell) {
    if (xmMode) return cell[2] >= 240 || cell[3] == 3 || cell[3] == 5;
    const int e = cell[4];
    const int h = cell[6];
    return e == 3 || (e == 0 && (h == 3 || h == 5)) || (e == 0x10 && h == 7);
}

void orPixels(GlyphRow& row, int x, int width, u8 bits) {
    for (int y = 0; y < GlyphHeight; ++y) {
        u8* p = row.pixels + y * BytesPerLine + x;
        for (int i = 0; i < width; ++i) p[i] |= bits;
    }
}

void xorPixels(GlyphRow& row, int width, u8 bits) {
    const u32 x4 = bits * 0x01010101u;
    for (int y = 0; y < GlyphHeight; ++y) {
        u8* p = row.pixels + y * BytesPerLine;
        int i = 0;
        // Works on four pixels at a time, so bits 2 becomes 0x02020202. memcpy lets p + i have any
        // alignment, and the last width % 4 pixels go one by one.
        for (; i + 4 <= width; i += 4) {
            u32 w;
            std::memcpy(&w, p + i, 4);
            w ^= x4;
            std::memcpy(p + i, &w, 4);
        }
        for (; i < width; ++i) p[i] ^= bits;
    }
}

void clearPixels(GlyphRow& row, int x, int width) {
    for (int y = 0; y < GlyphHeight; ++y)
        std::memset(row.pixels + y * BytesPerLine + x, 0, static_cast<size_t>(width));
}

} // namespace

void ComposeCell(GlyphRow& row, const u8* font, const u8* cell, const CellLook& look, int width) {
    // skip() writes no pixels, so blank digits and gaps rely on this clearing; otherwise the
    // previous cell would show through.
    clearPixels(row, 0, width);
    const bool all = look.preview;
    const u8* vis = look.visible;
    GlyphPen p(row, font, 2);
    const u8 note = cell[0] & 0x7F;
    p.wide(NoteGlyphs[note]);
    p.glyph(OctaveGlyphs[note]);
    p.skip(4);
    // Instrument: blank when 0, and a high digit 0 blank, unless "Show zeroes".
    const u8 ins = cell[1];
    if (look.showZeroes || ins >= 16)
        p.hex(ins >> 4);
    else
        p.skip(8);
    if (look.showZeroes || ins != 0)
        p.hex(ins & 15);
    else
        p.skip(8);
    p.skip(4);
    // A hidden column neither draws nor moves the pen, so later columns close up to the left;
    // CursorFieldX makes the same correction.
    if (all || vis[ColVolume]) {
        if (look.xmMode)
            xmVolume(p, cell[2]);
        else
            nativeVolume(p, cell[2]);
        p.skip(4);
    }
    if (look.xmMode) {
        if (all || vis[ColEffect]) {
            p.letter(cell[3]);
            p.hexByte(cell[4]);
        }
    } else {
        if (all || vis[ColPanning]) {
            if (cell[3] == 0)
                p.empty(2);
            else
                p.hexByte(cell[3]);
            p.skip(4);
        }
        // Copied out because a byte pointer promises no alignment. This stays in the native
        // branch, as XM cells have only five bytes to read.
        TPatternCell c;
        std::memcpy(&c, cell, sizeof c);
        if (all || vis[ColEffect]) nativeEffect(p, c, look.showZeroes);
    }
    if (all) return;

    if (note >= 1 && note <= 96 && tonePortamento(look.xmMode, cell)) orPixels(row, 2, 24, AttrDimmed);
    // Field 0 is the whole note, 16 + 8 = 24 pixels; the others are single 8-pixel glyphs. -1
    // matches neither branch.
    if (look.cursorColumn == 0)
        orPixels(row, 2, 24, AttrSelected);
    else if (look.cursorColumn > 0)
        orPixels(row, CursorFieldX(look.xmMode, look.cursorColumn, vis) + 2, 8, AttrSelected);

    u8 attr = look.selected ? AttrSelected : 0;
    if (look.cursorRow)
        attr |= AttrCursorRow;
    else if (look.beat && !look.selected)
        attr |= AttrBeat;
    // Must follow the ORs: on a selected cell the cursor field already carries AttrSelected, so
    // the XOR takes it off there and the cursor stands out from the selection.
    if (attr != 0) xorPixels(row, width, attr);
}

void DimCellColumn(GlyphRow& row, bool xmMode, int column) {
    orPixels(row, ColumnX(xmMode, column) + 2, 8, AttrDimmed);
}

} // namespace qv2
