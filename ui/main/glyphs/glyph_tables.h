// The pattern fonts' glyph layout: each font is a strip of 67 glyphs 8 pixels wide and 12 high whose pixel
// values are levels 0..7; glyph codes address the strip through the song model's GlyphOffsets, and
// characters through CharGlyphOffsets (core/song_state.h, filled by InitSongModel). Attribute bits ORed into
// a glyph's pixels pick the palette ramp (core/palette.h).
#pragma once

#include "core/song_state.h"

namespace qv2 {

inline constexpr int FontStripWidth = 536;
inline constexpr int FontStripHeight = 12;
inline constexpr int GlyphWidth = 8;
inline constexpr int GlyphHeight = 12;

// Glyph codes.
enum GlyphCode : int {
    GlyphEmpty16 = 0, // 16-pixel empty mark (its first 8 pixels are the 8-pixel mark)
    GlyphNoteC = 1,   // 1..12 the 16-pixel note names "C-" .. "B-"
    GlyphDigit0 = 13, // 13..22 "0".."9", 23..28 "A".."F": hex digit v is 13 + v
    GlyphKeyOff = 29, // the key-off bar, first 16 pixels
    GlyphKeyOffEnd = 30,
    GlyphQuestion = 31, // 31 and 32
    GlyphEmpty8 = 33,
    GlyphLetterG = 34,
    GlyphLetterH = 35, // 35..53 "H".."Z"
    GlyphSlideUp = 54,
    GlyphSlideDown = 55,
    GlyphFineUp = 56,
    GlyphFineDown = 57,
    GlyphPanLeft = 58,
    GlyphPanRight = 59,
    GlyphCount = 60,
};

// Glyph code of a hex digit 0..15.
constexpr int HexGlyph(int v) {
    return GlyphDigit0 + (v & 15);
}

// Glyph code of a value of the 0..35 set of command letters (0..9, then A..Z).
constexpr int CommandLetterGlyph(int v) {
    return v < 16 ? GlyphDigit0 + v : 18 + v;
}

// Attribute bits of a pixel value (the level stays in bits 0..2).
enum GlyphAttribute : u8 {
    AttrSelected = 0x08, // cursor field, selection, play-row marker of row numbers
    AttrDimmed = 0x10,
    AttrBeat = 0x20,
    AttrCursorRow = 0x80,
};

// The blitters' attribute argument: bits 0..3 select $08, $80, $20 and $10.
constexpr u8 AttributeMask(int attr) {
    return static_cast<u8>(((attr & 1) ? AttrSelected : 0) | ((attr & 2) ? AttrCursorRow : 0) |
                           ((attr & 4) ? AttrBeat : 0) | ((attr & 8) ? AttrDimmed : 0));
}
// BlitDecimalNumber: a value below 10 takes one digit, 8 pixels wide.
inline constexpr int AttrSingleDigit = 0x10;

} // namespace qv2
