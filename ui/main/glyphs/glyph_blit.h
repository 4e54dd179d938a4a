// Glyphs of the work font composed into 8-bit images: one glyph row is copied as two 32-bit words with the
// attribute bits ORed in. The blitters for numbers and short texts (row numbers, the order list, the mixer
// and automation windows) compose into a row buffer and copy the result into the target, clipped.
#pragma once

#include <cstring>
#include <string_view>

#include "core/song_types.h"
#include "ui/main/glyphs/glyph_tables.h"

namespace qv2 {

// An 8-bit image in memory: row y starts at bits + y * bytesPerLine (top row first).
struct IndexedView {
    u8* bits = nullptr;
    int bytesPerLine = 0;
    int width = 0;
    int height = 0;
};

// Copies the 8 × 12 glyph at strip offset `offset` of `font` to (x, 0) of dst (which must hold x + 8
// columns and 12 rows), each pixel ORed with mask. Two 32-bit copies a row.
inline void PutGlyph(const u8* font, int offset, u8* dst, int dstBytesPerLine, int x, u8 mask) {
    const u32 or4 = mask * 0x01010101u;
    for (int row = 0; row < GlyphHeight; ++row) {
        const u8* src = font + row * FontStripWidth + offset;
        u8* out = dst + row * dstBytesPerLine + x;
        u32 w[2];
        std::memcpy(w, src, sizeof w);
        w[0] |= or4;
        w[1] |= or4;
        std::memcpy(out, w, sizeof w);
    }
}

// The row buffer the blitters compose in: 20 glyphs of 8 × 12.
inline constexpr int GlyphRowWidth = 160;
struct GlyphRow {
    u8 pixels[GlyphHeight * GlyphRowWidth];
};

// Copies a width × 12 part of row to (x, y) of target, clipped to the target.
void CopyGlyphRow(const GlyphRow& row, int width, IndexedView target, int x, int y);

// Two hex digits of value and 255, 16 × 12 (attr bits 0..3: see AttributeMask).
void BlitHexByte(IndexedView target, int x, int value, int attr, int y);
// value mod 100 in two decimal digits; with AttrSingleDigit a value below 10 takes one digit, 8 pixels wide.
void BlitDecimalNumber(IndexedView target, int x, int value, int attr, int y);
// Up to 20 characters of text ("0".."9", letters; anything else the empty mark), 8 × characters by 12.
void BlitText(IndexedView target, int x, int attr, std::string_view text, int y);

} // namespace qv2
