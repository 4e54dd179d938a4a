// The meter picture: style 3's gradient by its formula (truncation towards zero of the real value, whichever
// end is brighter), its unlit strip, the line and block patterns of the other styles, the depth fallback.
#include <gtest/gtest.h>

#include <memory>

#include "ui/windows/shared/logic/vu_gradient.h"

namespace qv2 {
namespace {

constexpr u32 Red(u32 p) {
    return (p >> 16) & 0xFF;
}
constexpr u32 Green(u32 p) {
    return (p >> 8) & 0xFF;
}
constexpr u32 Blue(u32 p) {
    return p & 0xFF;
}

TEST(VuGradient, EndsAndTruncation) {
    auto picture = std::make_unique<MeterPicture>();
    // Colour 4 red 200, green 0, blue 10; colour 5 red 0, green 255, blue 11 ($00BBGGRR).
    BuildVuGradient(*picture, 0x0A00C8, 0x0BFF00);
    const u32 first = picture->Lit(3, 0, 0);
    const u32 last = picture->Lit(3, 15, 127);
    EXPECT_EQ(first, 0xFFC8000Au);
    EXPECT_EQ(last, 0xFF00FF0Bu);
    // i = 1: red 200 − 200/127 = 198.43 → 198 (not 199), green 255/127 = 2.007 → 2, blue 10.0079 → 10.
    const u32 p = picture->Lit(3, 7, 1);
    EXPECT_EQ(Red(p), 198u);
    EXPECT_EQ(Green(p), 2u);
    EXPECT_EQ(Blue(p), 10u);
    // Unlit: three quarters of the way to grey 128: red 200 → 146, green 0 → 96, blue 10 → 98.
    const u32 u = picture->Unlit(3, 0, 0);
    EXPECT_EQ(Red(u), 146u);
    EXPECT_EQ(Green(u), 96u);
    EXPECT_EQ(Blue(u), 98u);
}

TEST(VuGradient, TouchesOnlyStyleThree) {
    auto picture = std::make_unique<MeterPicture>();
    BuildVuGradient(*picture, 0xFF8000, 0x00FFFF);
    for (int style = 0; style < 3; ++style) EXPECT_EQ(picture->Lit(style, 5, 40), 0u) << style;
    EXPECT_NE(picture->Lit(3, 5, 40), 0u);
}

TEST(VuGradient, PatternStyles) {
    auto picture = std::make_unique<MeterPicture>();
    BuildMeterPicture(*picture, 0xFF8000, 0x00FFFF);
    struct Case {
        int style, i;
        u32 lit;
    };
    const Case cases[] = {
        {0, 0, 0xFF00FF00u},   {0, 1, 0xFF000000u}, {0, 78, 0xFF00FF00u},  {0, 80, 0xFFFFFF00u},
        {0, 112, 0xFFFF0000u}, {1, 2, 0xFF00FF00u}, {1, 3, 0xFF000000u},   {1, 111, 0xFF000000u},
        {1, 124, 0xFFFF0000u}, {2, 0, 0xFF00FF00u}, {2, 126, 0xFFFF0500u}, {2, 127, 0xFF000000u},
    };
    for (const Case& c : cases) EXPECT_EQ(picture->Lit(c.style, 3, c.i), c.lit) << c.style << " " << c.i;
    EXPECT_EQ(picture->Unlit(0, 3, 0), 0xFF004F00u) << "a dark green";
    EXPECT_EQ(picture->Unlit(0, 3, 1), 0xFF000000u) << "gaps stay black";
    EXPECT_EQ(picture->Lit(3, 0, 0), 0xFF0080FFu) << "colour 4";
}

TEST(VuGradient, ShownStyleFallsBackBelowFifteenBits) {
    EXPECT_EQ(ShownMeterStyle(3, 32), 3);
    EXPECT_EQ(ShownMeterStyle(2, 16), 2);
    EXPECT_EQ(ShownMeterStyle(2, 8), 0);
    EXPECT_EQ(ShownMeterStyle(3, 8), 0);
    EXPECT_EQ(ShownMeterStyle(1, 8), 1);
    EXPECT_EQ(ShownMeterStyle(9, 32), 3) << "a stored value out of range";
}

} // namespace
} // namespace qv2
