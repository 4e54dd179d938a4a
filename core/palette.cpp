#include "core/palette.h"

#include <algorithm>

#include "core/config_desktop.h"
#include "core/rounding.h"

namespace qv2 {

namespace {

// Where a ramp's colours come from: an index of the colour table, or the desktop's button colours.
enum Source : int {
    Face = -1,
    FaceText = -2,
};

struct Ramp {
    int first; // first palette entry
    int from;
    int to;
    int steps; // 7: the whole way to the foreground; 10: seven tenths of it
};

constexpr int Full = 7;
constexpr int Partial = 10;

constexpr Ramp Ramps[] = {
    {0, ColBackground, ColText, Full},
    {8, ColSelection, ColSelection2, Full},
    {16, ColBackground, ColText, Partial},
    {24, ColSelection, ColSelection2, Partial},
    {32, ColBackground, ColMarks, Full},
    {40, ColSelection, ColMarks, Full},
    {48, ColBackground, ColMarks, Partial},
    {56, ColSelection, ColMarks, Partial},
    {128, Face, FaceText, Full},
    {136, ColCursor, ColCursor2, Full},
    {144, Face, FaceText, Partial},
    {152, ColCursor, ColCursor2, Partial},
    {160, Face, ColMarks, Full},
    {168, ColCursor, ColMarks, Full},
    {176, Face, ColMarks, Partial},
    {184, ColCursor, ColMarks, Partial},
};

// round((1 - k / steps) * p + k * q / steps), in extended precision, halves to even.
u32 rampComponent(u32 p, u32 q, int k, int steps) {
    const long double kk = k;
    const long double value = (1.0L - kk / steps) * p + kk * q / steps;
    return static_cast<u32>(std::clamp<std::int64_t>(RoundHalfEven(value), 0, 255));
}

RgbColor rampColor(TColor from, TColor to, int k, int steps) {
    RgbColor rgb = 0;
    for (int shift : {0, 8, 16}) {
        const u32 c = rampComponent((from >> shift) & 0xFFu, (to >> shift) & 0xFFu, k, steps);
        rgb |= c << shift;
    }
    return RgbFromTColor(rgb);
}

} // namespace

void BuildPalettes(TColor face, TColor faceText) {
    auto colour = [&](int source) {
        if (source == Face) return face;
        if (source == FaceText) return faceText;
        return ColorTable[source];
    };
    std::fill(std::begin(PaletteEntries), std::end(PaletteEntries), RgbColor{0});
    for (const Ramp& ramp : Ramps) {
        for (int k = 0; k < 8; ++k)
            PaletteEntries[ramp.first + k] = rampColor(colour(ramp.from), colour(ramp.to), k, ramp.steps);
    }
}

void BuildPalettes() {
    ConfigDesktop& desktop = configDesktop();
    BuildPalettes(desktop.buttonFaceColor(), desktop.buttonTextColor());
}

} // namespace qv2
