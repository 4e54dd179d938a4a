/*
 * Draws numbers and short texts with the work font. Each public blitter turns its value into strip
 * offsets, blitOffsets composes those glyphs in a row buffer on the stack, and CopyGlyphRow clips
 * the result into the target. Without a selected font or target pixels nothing is drawn.
 */
#include "ui/main/glyphs/glyph_blit.h"

#include <algorithm>

#include "ui/main/glyphs/pattern_fonts.h"

namespace qv2 {

namespace {

// Composes glyphs at strip offsets into a row buffer and copies them to the target.
void blitOffsets(IndexedView target, int x, int y, int attr, const u16* offsets, int count) {
    const u8* font = WorkFontBitmap();
    if (font == nullptr || target.bits == nullptr) return;
    GlyphRow row;
    const u8 mask = AttributeMask(attr);
    // Limits the glyphs to the 20 that fit the 160-pixel buffer. The buffer is not cleared, so the
    // copy below must take just the columns composed here.
    count = std::min(count, GlyphRowWidth / GlyphWidth);
    for (int i = 0; i < count; ++i)
        PutGlyph(font, offsets[i], row.pixels, GlyphRowWidth, i * GlyphWidth, mask);
    CopyGlyphRow(row, count * GlyphWidth, target, x, y);
}

} // namespace

void CopyGlyphRow(const GlyphRow& row, int width, IndexedView target, int x, int y) {
    // Both bounds are columns of the row: with x = -3 copying starts at its column 3, and at x =
    // 90 in a target 100 wide it stops before column 10.
    const int left = std::max(0, -x);
    const int right = std::min(width, target.width - x);
    if (left >= right) return;
    for (int r = std::max(0, -y); r < GlyphHeight && y + r < target.height; ++r) {
        std::memcpy(target.bits + static_cast<std::ptrdiff_t>(y + r) * target.bytesPerLine + x + left,
                    row.pixels + r * GlyphRowWidth + left, static_cast<std::size_t>(right - left));
    }
}

void BlitHexByte(IndexedView target, int x, int value, int attr, int y) {
    const u16 offsets[2] = {GlyphOffsets[HexGlyph((value & 255) >> 4)], GlyphOffsets[HexGlyph(value & 15)]};
    blitOffsets(target, x, y, attr, offsets, 2);
}

void BlitDecimalNumber(IndexedView target, int x, int value, int attr, int y) {
    // The second modulo brings negative values into 0..99: -3 gives 97.
    const int v = ((value % 100) + 100) % 100;
    const u16 offsets[2] = {GlyphOffsets[GlyphDigit0 + v / 10], GlyphOffsets[GlyphDigit0 + v % 10]};
    if ((attr & AttrSingleDigit) && v < 10)
        blitOffsets(target, x, y, attr, offsets + 1, 1);
    else
        blitOffsets(target, x, y, attr, offsets, 2);
}

void BlitText(IndexedView target, int x, int attr, std::string_view text, int y) {
    u16 offsets[GlyphRowWidth / GlyphWidth];
    const int count = static_cast<int>(std::min<std::size_t>(text.size(), std::size(offsets)));
    // The cast keeps characters above 127 from becoming negative indexes.
    for (int i = 0; i < count; ++i)
        offsets[i] = CharGlyphOffsets[static_cast<u8>(text[static_cast<std::size_t>(i)])];
    blitOffsets(target, x, y, attr, offsets, count);
}

} // namespace qv2
