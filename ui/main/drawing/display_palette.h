// The one colour table of every 8-bit image the windows draw (pattern grid, order list, scopes, wave view),
// built from the display palette (core/palette.h), and the background brush of colour 8.
#pragma once

#include <QBrush>
#include <QImage>
#include <QList>
#include <QPalette>

namespace qv2 {

// Builds the display palette from the colour table and the palette's button face and text colours, and the
// colour table from it. The windows that hold 8-bit images give them the new table afterwards.
void RebuildDisplayPalette(const QPalette& system);

// The colour table (256 entries, opaque); black until the first rebuild.
const QList<QRgb>& DisplayColorTable();

// A solid brush of colour 8, the grid's background.
QBrush BackgroundBrush();

// A new 8-bit image with the display colour table, every pixel 0 (colour 8).
QImage MakeIndexedImage(int width, int height);

// Gives an 8-bit image the current colour table (after a rebuild).
void ApplyDisplayColorTable(QImage& image);

} // namespace qv2
