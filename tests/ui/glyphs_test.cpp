// The pattern fonts as committed, and the glyph blitters over 8-bit buffers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/config_state.h"
#include "ui/main/glyphs/font_loader.h"
#include "ui/main/glyphs/glyph_blit.h"
#include "ui/main/glyphs/pattern_fonts.h"

namespace qv2 {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(PatternFonts, TheCommittedStripsAre536By12OfLevels0To7) {
    for (int i = 0; i < 7; ++i) {
        const std::string text =
            readFile(std::string(QV2_SOURCE_DIR) + "/resources/fonts/font" + std::to_string(i) + ".pgm");
        const auto strip = ParseFontStrip(text);
        ASSERT_TRUE(strip.has_value()) << "font" << i;
        // Every glyph the grid uses has ink, but for the empty marks' gaps.
        for (int code : std::initializer_list<int>{HexGlyph(0), HexGlyph(10), HexGlyph(15), GlyphLetterG, 53,
                                                   GlyphKeyOff, GlyphSlideUp}) {
            int ink = 0;
            for (int y = 0; y < FontStripHeight; ++y)
                for (int x = 0; x < GlyphWidth; ++x)
                    ink += (*strip)[static_cast<std::size_t>(y * FontStripWidth + GlyphOffsets[code] + x)];
            EXPECT_GT(ink, 0) << "font" << i << " glyph " << code;
        }
    }
}

TEST(PatternFonts, BadStripsAreRefused) {
    EXPECT_FALSE(ParseFontStrip(""));
    EXPECT_FALSE(ParseFontStrip("P2 536 12 7 0 1 2")); // too few pixels
    EXPECT_FALSE(ParseFontStrip("P2 535 12 7\n"));     // wrong size
    EXPECT_FALSE(ParseFontStrip("P2 536 12 255\n"));   // wrong levels
    std::string eight = "P2\n536 12\n7\n";
    for (int i = 0; i < FontStripWidth * FontStripHeight; ++i) eight += i == 100 ? "8 " : "0 ";
    EXPECT_FALSE(ParseFontStrip(eight)); // a value above 7
    std::string binary = "P5\n# comment\n536 12\n7\n" + std::string(FontStripWidth * FontStripHeight, '\3');
    EXPECT_TRUE(ParseFontStrip(binary));
}

class GlyphBlit : public ::testing::Test {
protected:
    void SetUp() override {
        // A strip whose pixel at (x, y) is x mod 8 (so every glyph row reads 0..7), but for row 0.
        FontStrip strip{};
        for (int y = 1; y < FontStripHeight; ++y)
            for (int x = 0; x < FontStripWidth; ++x)
                strip[static_cast<std::size_t>(y * FontStripWidth + x)] = static_cast<u8>(x % 8);
        // Mark each glyph by its offset in row 0, so a blit shows which glyph it copied.
        for (int x = 0; x < FontStripWidth; ++x)
            strip[static_cast<std::size_t>(x)] = static_cast<u8>(x / 8 % 8);
        PatternFonts().setFont(3, strip);
        SelectFont(3);
        buffer_.assign(static_cast<std::size_t>(Stride * 20), 0xEE);
    }
    IndexedView view() { return {buffer_.data(), Stride, 30, 20}; }
    u8 at(int x, int y) const { return buffer_[static_cast<std::size_t>(y * Stride + x)]; }

    static constexpr int Stride = 32; // wider than the view: the blit keeps to the view
    std::vector<u8> buffer_;
};

TEST_F(GlyphBlit, SelectFontFallsBackToZero) {
    EXPECT_EQ(PatternFont, 3);
    SelectFont(16 + 3); // index and 15
    EXPECT_EQ(PatternFont, 3);
    SelectFont(5); // missing: font 0, which is missing too, so nothing to draw with
    EXPECT_EQ(PatternFont, 0);
    EXPECT_EQ(WorkFontBitmap(), nullptr);
    BlitHexByte(view(), 0, 0xAB, 0, 0);
    EXPECT_EQ(at(0, 1), 0xEE);
}

TEST_F(GlyphBlit, HexByteCopiesTheTwoDigitGlyphsWithTheirAttributes) {
    BlitHexByte(view(), 2, 0x1F, 1 | 4, 3); // $08 and $20
    // Row 0 of each glyph carries its offset / 8 mod 8: digit 1 at 216, F at 96.
    EXPECT_EQ(at(2, 3), (216 / 8 % 8) | 0x28);
    EXPECT_EQ(at(10, 3), (96 / 8 % 8) | 0x28);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(at(2 + x, 4), (x % 8) | 0x28) << x;
    EXPECT_EQ(at(1, 4), 0xEE);
    EXPECT_EQ(at(18, 4), 0xEE);
    EXPECT_EQ(at(2, 15), 0xEE);
}

TEST_F(GlyphBlit, AttributeBitsMapAsTheBlittersDocument) {
    EXPECT_EQ(AttributeMask(1), AttrSelected);
    EXPECT_EQ(AttributeMask(2), AttrCursorRow);
    EXPECT_EQ(AttributeMask(4), AttrBeat);
    EXPECT_EQ(AttributeMask(8), AttrDimmed);
}

TEST_F(GlyphBlit, DecimalNumbersAndClipping) {
    BlitDecimalNumber(view(), 0, 107, 0, 0); // 07
    EXPECT_EQ(at(0, 0), GlyphOffsets[GlyphDigit0] / 8 % 8);
    EXPECT_EQ(at(8, 0), GlyphOffsets[GlyphDigit0 + 7] / 8 % 8);
    buffer_.assign(buffer_.size(), 0xEE);
    BlitDecimalNumber(view(), 0, 7, AttrSingleDigit, 0); // one digit, 8 wide
    EXPECT_EQ(at(0, 0), GlyphOffsets[GlyphDigit0 + 7] / 8 % 8);
    EXPECT_EQ(at(8, 0), 0xEE);
    // Clipped at every edge, never outside the view.
    buffer_.assign(buffer_.size(), 0xEE);
    BlitText(view(), 24, 0, "ZZZ", 15);
    BlitText(view(), -4, 0, "A", -6);
    EXPECT_EQ(at(29, 19), 7 - 2); // column 5 of Z
    EXPECT_EQ(at(30, 19), 0xEE);  // beyond the view's width
    EXPECT_EQ(at(0, 0), 4);       // column 4 of A, row 6
}

TEST_F(GlyphBlit, TextMapsLettersDigitsAndTheRestToTheEmptyMark) {
    EXPECT_EQ(CharGlyphOffsets['G'], 128);
    EXPECT_EQ(CharGlyphOffsets['A'], 176);
    EXPECT_EQ(CharGlyphOffsets['Z'], 472);
    EXPECT_EQ(CharGlyphOffsets['9'], 280);
    EXPECT_EQ(CharGlyphOffsets[' '], 0);
    EXPECT_EQ(CommandLetterGlyph(16), GlyphLetterG);
    BlitText(view(), 0, 0, std::string(25, 'A'), 0); // at most 20 characters
    EXPECT_NE(at(29, 1), 0xEE);
}

TEST(FontLoader, TheProgramsResourcesHoldSevenFonts) {
    EXPECT_EQ(LoadPatternFonts(), 7);
    SelectFont(6);
    EXPECT_EQ(PatternFont, 6);
    EXPECT_NE(WorkFontBitmap(), nullptr);
}

} // namespace
} // namespace qv2
