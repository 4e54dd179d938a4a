/*
 * Recolours pixel arrays in place, component by component or by setting bits.
 */
#include "core/pixel_recolour.h"

#include <algorithm>

#include "core/palette.h"

namespace qv2 {

void DarkenPixels(TColor color, u32* pixels, std::size_t count) {
    const RgbColor rgb = RgbFromTColor(color);
    for (std::size_t i = 0; i < count; ++i) {
        // A pixel of 0x00C0C0C0 gives 255 - 192 = 63, so a colour component of 200 becomes 137 and
        // one of 50 becomes 0.
        const int g = 255 - static_cast<int>(pixels[i] & 0xFFu);
        u32 out = 0;
        for (int shift : {0, 8, 16}) {
            const int c = static_cast<int>((rgb >> shift) & 0xFFu);
            out |= static_cast<u32>(std::max(0, c - g)) << shift;
        }
        pixels[i] = out;
    }
}

void OrPixels(TColor color, u32* pixels, std::size_t count) {
    const RgbColor rgb = RgbFromTColor(color);
    for (std::size_t i = 0; i < count; ++i) pixels[i] |= rgb;
}

} // namespace qv2
