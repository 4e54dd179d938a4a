#include "ui/windows/shared/logic/vu_gradient.h"

#include <algorithm>

namespace qv2 {
namespace {

struct Rgb {
    int r, g, b;
};

constexpr u32 Pixel(Rgb c) {
    return 0xFF000000u | (static_cast<u32>(c.r) << 16) | (static_cast<u32>(c.g) << 8) | static_cast<u32>(c.b);
}

constexpr Rgb FromTColor(TColor c) {
    return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
            static_cast<int>((c >> 16) & 0xFF)};
}

// trunc(a + i × (b − a) / 127): the result lies between a and b, never below 0, so trunc is floor.
constexpr int GradientComponent(int a, int b, int i) {
    const int num = i * (b - a);
    const int q = num / (MeterStripLength - 1);
    return a + ((num % (MeterStripLength - 1) != 0 && num < 0) ? q - 1 : q);
}

constexpr Rgb TowardsGrey(Rgb c) {
    constexpr int grey = 0x80;
    return {c.r + (grey - c.r) * 3 / 4, c.g + (grey - c.g) * 3 / 4, c.b + (grey - c.b) * 3 / 4};
}

constexpr Rgb Dark(Rgb c) {
    return {c.r * 5 / 16, c.g * 5 / 16, c.b * 5 / 16};
}

void FillColumn(MeterPicture& picture, int style, int i, Rgb lit, Rgb unlit) {
    for (int row = 0; row < MeterStripWidth; ++row) {
        picture.lit[MeterPicture::Index(style, row, i)] = Pixel(lit);
        picture.unlit[MeterPicture::Index(style, row, i)] = Pixel(unlit);
    }
}

// The three zones of styles 0 and 1: green below 80 pixels, yellow below 112, red above.
constexpr Rgb ZoneColor(int i) {
    if (i < 80) return {0, 0xFF, 0};
    if (i < 112) return {0xFF, 0xFF, 0};
    return {0xFF, 0, 0};
}

// Green through yellow to red over the 128 pixels.
constexpr Rgb GreenToRed(int i) {
    const int t = i * 510 / (MeterStripLength - 1);
    return t <= 0xFF ? Rgb{t, 0xFF, 0} : Rgb{0xFF, 510 - t, 0};
}

struct PatternStyle {
    int style;
    int period; // pixels per line or block; its top pixel is the gap between them
    Rgb (*color)(int i);
};

constexpr PatternStyle PatternStyles[] = {
    {0, 2, ZoneColor},
    {1, 4, ZoneColor},
    {2, 2, GreenToRed},
};

} // namespace

void BuildVuGradient(MeterPicture& picture, TColor low, TColor high) {
    const Rgb a = FromTColor(low);
    const Rgb b = FromTColor(high);
    for (int i = 0; i < MeterStripLength; ++i) {
        const Rgb c{GradientComponent(a.r, b.r, i), GradientComponent(a.g, b.g, i),
                    GradientComponent(a.b, b.b, i)};
        FillColumn(picture, GradientMeterStyle, i, c, TowardsGrey(c));
    }
}

void BuildMeterPicture(MeterPicture& picture, TColor low, TColor high) {
    constexpr Rgb gap{0, 0, 0};
    for (const PatternStyle& s : PatternStyles) {
        for (int i = 0; i < MeterStripLength; ++i) {
            const bool isGap = i % s.period == s.period - 1;
            const Rgb c = s.color(i);
            FillColumn(picture, s.style, i, isGap ? gap : c, isGap ? gap : Dark(c));
        }
    }
    BuildVuGradient(picture, low, high);
}

int ShownMeterStyle(int style, int bitsPerPixel) {
    const int s = std::clamp(style, 0, MeterStyleCount - 1);
    return (bitsPerPixel < MinTrueColorDepth && s >= 2) ? 0 : s;
}

} // namespace qv2
