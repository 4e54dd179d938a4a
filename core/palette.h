// The display palette of the 8-bit images (pattern grid, order list, scopes, wave view): 256 entries in ramps
// of 8 from a background to a foreground colour, whose 8 steps match the 8 grey levels of the pattern fonts
// (level 0 the ramp's background, level 7 its foreground). Bits of a pixel value above the level pick the
// ramp: $08 selection or cursor field, $10 dimmed, $20 beat row, $80 cursor row.
#pragma once

#include "core/config_colors.h"
#include "core/song_types.h"

namespace qv2 {

inline constexpr int PaletteSize = 256;

// A screen colour 0x00RRGGBB (a TColor is $00BBGGRR). The windows add the alpha byte.
using RgbColor = u32;

constexpr RgbColor RgbFromTColor(TColor c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// The palette every 8-bit image shows: built at start-up and whenever the colours or the screen change. The
// windows turn it into one colour table; until BuildPalettes runs it is black.
inline RgbColor PaletteEntries[PaletteSize] = {};

// Fills PaletteEntries from ColorTable and the desktop's button face and face-text colours
// (config_desktop.h). Entry 0 is colour 8, the background, as the margins around the grid show it.
void BuildPalettes();
// The same with the face colours given.
void BuildPalettes(TColor face, TColor faceText);

// Colour of BackgroundBrush, the grid's background: colour 8 of the colour table.
inline RgbColor BackgroundColor() {
    return RgbFromTColor(ColorTable[ColBackground]);
}

} // namespace qv2
