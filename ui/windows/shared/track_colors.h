// The colours of a track's effect name (the mixer's columns, the automation window's title, the about box)
// and the recolouring of our own grey pictures into the palette's roles.
#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>

namespace qv2 {

// The button text: a track whose effect is on.
QColor TrackOnColor(const QPalette& palette);
// The per-channel average of the button text and the button face: a track whose effect is off.
QColor TrackOffColor(const QPalette& palette);

// Every grey pixel of a 32-bit image takes its palette role's colour (grey_roles.h); the others stay.
void RecolourGreys(QImage& image, const QPalette& palette);

} // namespace qv2
