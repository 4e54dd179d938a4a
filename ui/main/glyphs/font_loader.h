// Loads the pattern fonts FONT0..FONT15 that exist from the program's resources (":/fonts/fontN.pgm").
#pragma once

#include <QImage>

#include "ui/main/glyphs/glyph_blit.h"

namespace qv2 {

// Fills PatternFonts() with every strip found; returns how many were loaded.
int LoadPatternFonts();

// The view of an 8-bit image's pixels (the image detaches first).
IndexedView ViewOf(QImage& image);

} // namespace qv2
