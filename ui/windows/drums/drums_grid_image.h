// The drums window's grid, composed off screen: the background, a line through each drum track's row, the
// tick and beat lines of every visible line, and the notes of the pattern (colour 0) and of the floating
// layer (colour 10), each a diamond (a hexagon over the whole line in tick zoom) holding a mark whose size
// follows its volume, at its tick. Colours from the colour table (8 background, 11 lines, 12 beat lines).
#pragma once

#include <QImage>

#include "ui/windows/drums/logic/drums_editor.h"

namespace qv2 {

// The image covers the mouse's grid area: x 146 .. client width - 10, y 50 .. 239.
inline constexpr int DrumsGridImageX = drums::MouseLeft;
inline constexpr int DrumsGridImageY = drums::MouseTop;
inline constexpr int DrumsGridImageHeight = NumDrumTracks * drums::TrackPitch - 2;
QSize DrumsGridImageSize(int clientWidth);

struct DrumsGridScene {
    DrumPatternRef pattern;               // cells nullptr: an empty grid
    const FloatingLayer* layer = nullptr; // nullptr: nothing floats
    DrumsLayout layout;
};

// Draws the scene into image (sized by DrumsGridImageSize; RGB32).
void ComposeDrumsGrid(QImage& image, const DrumsGridScene& scene);

} // namespace qv2
