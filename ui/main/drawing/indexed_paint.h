// Painting 8-bit images on screens with a device pixel ratio above 1: each pixel becomes an integer square
// of device pixels (nearest neighbour), so glyphs stay crisp.
#pragma once

#include <QImage>
#include <QPainter>

namespace qv2 {

// The integer factor for a device pixel ratio: 1 up to 1.5, then the nearest integer.
int IntegerScale(qreal devicePixelRatio);

// Draws image (or its `source` part, read in place) at (x, y) in logical pixels, scaled by the painter's
// device's integer factor.
void DrawIndexedImage(QPainter& p, int x, int y, const QImage& image, const QRect& source = QRect());

} // namespace qv2
