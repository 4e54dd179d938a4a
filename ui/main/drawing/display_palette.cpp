/*
 * Holds one shared colour table that RebuildDisplayPalette refills in place and new images copy.
 */
#include "ui/main/drawing/display_palette.h"

#include "core/palette.h"

namespace qv2 {

namespace {

QList<QRgb>& table() {
    static QList<QRgb> colors(PaletteSize, qRgb(0, 0, 0));
    return colors;
}

// A QColor as the colour table stores colours: $00BBGGRR.
TColor tcolorOf(const QColor& c) {
    // Red goes in the low byte, the reverse of QRgb: red 255, green 128, blue 0 gives 0x000080FF.
    return static_cast<TColor>(c.red()) | (static_cast<TColor>(c.green()) << 8) |
           (static_cast<TColor>(c.blue()) << 16);
}

} // namespace

void RebuildDisplayPalette(const QPalette& system) {
    BuildPalettes(tcolorOf(system.color(QPalette::Button)), tcolorOf(system.color(QPalette::ButtonText)));
    QList<QRgb>& colors = table();
    // BuildPalettes must run first, as this reads its entries; the OR makes each opaque.
    for (int i = 0; i < PaletteSize; ++i) colors[i] = 0xFF000000u | PaletteEntries[i];
}

const QList<QRgb>& DisplayColorTable() {
    return table();
}

QBrush BackgroundBrush() {
    return QBrush(QColor::fromRgb(0xFF000000u | BackgroundColor()));
}

QImage MakeIndexedImage(int width, int height) {
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable(table());
    image.fill(0);
    return image;
}

void ApplyDisplayColorTable(QImage& image) {
    // An image keeps its own table, so a rebuild alone does not recolour it.
    if (image.format() == QImage::Format_Indexed8) image.setColorTable(table());
}

} // namespace qv2
