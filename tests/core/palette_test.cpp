// The display palette's ramps, and the recolouring of the piano-key pixels.
#include <gtest/gtest.h>

#include "core/config_colors.h"
#include "core/palette.h"
#include "core/pixel_recolour.h"

namespace qv2 {
namespace {

// Black to white makes the ramps plain greys that are easy to compute. The colours are global, so
// they are set again before each test because some tests change them.
class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ColorTable[ColBackground] = 0x000000;
        ColorTable[ColText] = 0xFFFFFF;
    }
};

// Entries 0..7 go from background to text in sevenths: 255 * 3 / 7 = 109.29, which is 0x6D. Entry
// 23 is the half case, where 178 is 0xB2 and rounding up would give 0xB3.
TEST_F(PaletteTest, RampsRoundHalvesToEven) {
    BuildPalettes(0xC0C0C0, 0x000000);
    EXPECT_EQ(PaletteEntries[0], 0x000000u);
    EXPECT_EQ(PaletteEntries[7], 0xFFFFFFu);
    EXPECT_EQ(PaletteEntries[3], 0x6D6D6Du);  // 109.29
    EXPECT_EQ(PaletteEntries[23], 0xB2B2B2u); // 178.5 goes to 178
    // Entries 64..127 and 192..255 belong to no ramp and stay black.
    for (int i = 64; i < 128; ++i) EXPECT_EQ(PaletteEntries[i], 0u) << i;
    for (int i = 192; i < 256; ++i) EXPECT_EQ(PaletteEntries[i], 0u) << i;
}

// The colour table keeps red in the low byte and the palette keeps it in the high byte, so the
// bytes swap ends.
TEST_F(PaletteTest, EntryZeroIsTheBackgroundColourItself) {
    ColorTable[ColBackground] = 0x204080; // $00BBGGRR: red $80, green $40, blue $20
    BuildPalettes(0xC0C0C0, 0x000000);
    EXPECT_EQ(PaletteEntries[0], 0x804020u);
    EXPECT_EQ(PaletteEntries[0], BackgroundColor());
    EXPECT_EQ(PaletteEntries[16], 0x804020u);
}

// Both desktop colours are passed in, so the results do not depend on a real desktop.
TEST_F(PaletteTest, FaceRampsUseTheDesktopColours) {
    ColorTable[ColMarks] = 0x0000FF; // red
    BuildPalettes(0xC0C0C0, 0x000000);
    EXPECT_EQ(PaletteEntries[128], 0xC0C0C0u);
    EXPECT_EQ(PaletteEntries[135], 0x000000u);
    EXPECT_EQ(PaletteEntries[151], 0x3A3A3Au); // 192 * 3 / 10 = 57.6
    EXPECT_EQ(PaletteEntries[167], 0xFF0000u);
    EXPECT_EQ(PaletteEntries[160 + 7], 0xFF0000u);
}

TEST_F(PaletteTest, DefaultDesktopGivesTheClassicFace) {
    BuildPalettes();
    EXPECT_EQ(PaletteEntries[128], 0xC0C0C0u);
}

TEST(PixelRecolourTest, DarkenLowersEachComponentByTheGreyDarkness) {
    // Blue byte $C0: darkness 63. Colour red $FF, green $20, blue $80.
    u32 pixels[2] = {0x00C0C0C0, 0x12345678};
    DarkenPixels(0x8020FF, pixels, 1);
    EXPECT_EQ(pixels[0], 0xC00041u); // red 255-63, green 32-63 -> 0, blue 128-63
    EXPECT_EQ(pixels[1], 0x12345678u);
    // A count of 0 must leave even the first pixel alone.
    DarkenPixels(0x8020FF, pixels, 0);
    EXPECT_EQ(pixels[0], 0xC00041u);
}

// The colour has blue in its high byte and the pixel has it in the low byte, so $80 is combined
// with $03 to give $83.
TEST(PixelRecolourTest, OrSetsTheColoursBits) {
    u32 pixel = 0x00010203;
    OrPixels(0x800000, &pixel, 1); // blue $80
    EXPECT_EQ(pixel, 0x00010283u);
}

} // namespace
} // namespace qv2
