// The meter picture shared by the mixer's meters and the options dialog's meter-style list: one 128 × 16
// strip per meter style (rows 16 × style .. 16 × style + 15), lit and unlit. Column i of a strip is the
// meter's pixel i counted from its bottom (the quiet end); the mixer turns the strips upright for its
// 16 × 128 meters, the options dialog shows them as they are.
#pragma once

#include <array>

#include "core/config_colors.h"
#include "core/song_types.h"

namespace qv2 {

inline constexpr int MeterStripLength = 128; // pixels of a meter, bottom to top
inline constexpr int MeterStripWidth = 16;
inline constexpr int MeterStyleCount = 4;
inline constexpr int MeterPictureWidth = MeterStripLength;
inline constexpr int MeterPictureHeight = MeterStripWidth * MeterStyleCount;
inline constexpr int GradientMeterStyle = 3; // the style drawn from colours 4 and 5

// Pixels 0xFFRRGGBB (opaque, as a 32-bit RGB image holds them), row by row.
using MeterPixels = std::array<u32, static_cast<std::size_t>(MeterPictureWidth) * MeterPictureHeight>;

struct MeterPicture {
    MeterPixels lit{};
    MeterPixels unlit{};

    u32 Lit(int style, int row, int i) const { return lit[Index(style, row, i)]; }
    u32 Unlit(int style, int row, int i) const { return unlit[Index(style, row, i)]; }
    static std::size_t Index(int style, int row, int i) {
        const auto line = static_cast<std::size_t>(style) * MeterStripWidth + static_cast<std::size_t>(row);
        return line * MeterPictureWidth + static_cast<std::size_t>(i);
    }
};

// Style 3's strip: column i in the colour whose red, green and blue are each trunc(c4 + i × (c5 − c4) / 127)
// of `low` (colour 4) and `high` (colour 5); its unlit strip is that colour moved three quarters of the way
// towards grey.
void BuildVuGradient(MeterPicture& picture, TColor low, TColor high);

// Every strip: style 0 lines of 2 pixels and style 1 blocks of 4, green in the lowest 80 pixels, yellow in
// the next 32 and red in the top 16; style 2 lines of 2 pixels in a gradient from green to red; style 3 by
// BuildVuGradient. The unlit strips of styles 0..2 are dark versions of the lit ones.
void BuildMeterPicture(MeterPicture& picture, TColor low, TColor high);

// The style a screen of `bitsPerPixel` shows: below 15 bits the gradients (styles 2 and 3) show as style 0.
int ShownMeterStyle(int style, int bitsPerPixel);

} // namespace qv2
