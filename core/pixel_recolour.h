// Recolouring of 32-bit pixels stored blue, green, red, unused (as a u32: 0x00RRGGBB), for the piano-keyboard
// images drawn in grey and tinted with a key colour.
#pragma once

#include <cstddef>

#include "core/config_colors.h"
#include "core/song_types.h"

namespace qv2 {

// Each pixel becomes color with every component lowered by 255 - the pixel's blue, not below 0: a grey
// pixel's darkness darkens the colour. A count of 0 changes nothing.
void DarkenPixels(TColor color, u32* pixels, std::size_t count);

// ORs color's red, green and blue into every pixel.
void OrPixels(TColor color, u32* pixels, std::size_t count);

} // namespace qv2
