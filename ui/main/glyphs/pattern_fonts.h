// The pattern fonts: up to 16 strips (FONT0..FONT6 exist), and the work font the grid and the glyph blitters
// read, a copy of the selected strip.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "core/song_types.h"
#include "ui/main/glyphs/glyph_tables.h"

namespace qv2 {

inline constexpr int MaxPatternFonts = 16;

// Pixels of a strip, top row first, FontStripWidth bytes a row, each a level 0..7.
using FontStrip = std::array<u8, FontStripWidth * FontStripHeight>;

// A strip from its PGM text ("P2" or "P5", 536 x 12, maxval 7); nothing when the text is not one.
std::optional<FontStrip> ParseFontStrip(std::string_view pgm);

class PatternFontSet {
public:
    void setFont(int slot, const FontStrip& strip);
    bool hasFont(int slot) const;
    // The strip of a slot; nullptr when it holds none.
    const FontStrip* strip(int slot) const;
    // PatternFont := index and 15, or 0 when that font is missing; copies it into the work font.
    void selectFont(int index);
    // The work font's pixels (FontStripWidth bytes a row); nullptr while no font is selected.
    const u8* workFont() const { return workValid_ ? work_.data() : nullptr; }

private:
    std::array<std::unique_ptr<FontStrip>, MaxPatternFonts> fonts_;
    FontStrip work_{};
    bool workValid_ = false;
};

// The program's fonts (the Qt loader fills them at start-up).
PatternFontSet& PatternFonts();

// The work font of the program's set (nullptr while none is selected), and the selection.
inline const u8* WorkFontBitmap() {
    return PatternFonts().workFont();
}
inline void SelectFont(int index) {
    PatternFonts().selectFont(index);
}

} // namespace qv2
