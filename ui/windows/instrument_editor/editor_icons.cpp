/*
 * Supplies the instrument editor's tool bar icons by name. EditorToolIcon first looks for a name
 * shared with the main tool bar, then for one with a drawing function here. The drawing functions
 * work on a 16 by 16 unit grid, and drawnIcon scales that grid to each pixel size and reduces the
 * colours when the display flag is off.
 */
#include "ui/windows/instrument_editor/editor_icons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "core/config_state.h"
#include "ui/main/drawing/icons.h"

namespace qv2 {

namespace {

using Draw = void (*)(QPainter&);

// A sample's waveform in a frame: the base of the sample icons.
void wave(QPainter& p) {
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    p.setBrush(QColor(0xF0, 0xF4, 0xFF));
    p.drawRect(QRectF(1.5, 3.5, 11, 9));
    QPainterPath path;
    path.moveTo(2.5, 8);
    // A zigzag about y = 8 that shrinks to the right: i = 0 gives y = 11, i = 1 gives 5.3, and i =
    // 8 gives 8.6 at x = 12.1, still inside the frame.
    for (int i = 0; i <= 8; ++i)
        path.lineTo(2.5 + i * 1.2, 8 + ((i % 2) != 0 ? -3.0 : 3.0) * (1.0 - i / 10.0));
    p.setPen(QPen(QColor(0x10, 0x50, 0xC0), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// A disc in the lower right corner, to be drawn after wave so that it lies on top. The bar alone
// reads as minus; the second stroke makes it a plus.
void badge(QPainter& p, QColor fill, bool plus) {
    p.setPen(QPen(fill.darker(160), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(8.5, 8.5, 7, 7));
    p.setPen(QPen(Qt::white, 1.6));
    p.drawLine(QPointF(10, 12), QPointF(14, 12));
    if (plus) p.drawLine(QPointF(12, 10), QPointF(12, 14));
}

void drawEdit(QPainter& p) {
    wave(p);
    p.setPen(QPen(QColor(0x60, 0x40, 0x10), 1));
    p.setBrush(QColor(0xF0, 0xB0, 0x30));
    const QPointF pencil[] = {{9, 15}, {8.5, 12}, {14, 6.5}, {15.5, 8}, {10, 13.5}};
    p.drawPolygon(pencil, 5);
}

void drawDelete(QPainter& p) {
    wave(p);
    p.setPen(QPen(QColor(0xD0, 0x10, 0x10), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 5), QPointF(12, 13));
    p.drawLine(QPointF(12, 5), QPointF(4, 13));
}

void drawAdd(QPainter& p) {
    wave(p);
    badge(p, QColor(0x20, 0xA0, 0x30), true);
}

void drawRemove(QPainter& p) {
    wave(p);
    badge(p, QColor(0xD0, 0x30, 0x20), false);
}

void drawTools(QPainter& p) {
    // A spanner.
    p.setPen(QPen(QColor(0x40, 0x40, 0x48), 1));
    p.setBrush(QColor(0xA8, 0xB0, 0xC0));
    p.save();
    // The spanner is drawn upright around the origin; moving the origin to the centre and turning
    // by 45 degrees tilts all its parts together.
    p.translate(8, 8);
    p.rotate(45);
    p.drawRect(QRectF(-1.5, -2, 3, 9));
    p.drawEllipse(QRectF(-3.5, -7.5, 7, 7));
    // A light block over the top of the round head looks like the open jaw.
    p.setBrush(QColor(0xF0, 0xF0, 0xF0));
    p.drawRect(QRectF(-1, -8, 2, 3.5));
    p.restore();
}

struct DrawnIcon {
    std::string_view name;
    Draw draw;
};
constexpr DrawnIcon Drawn[] = {
    {"iedit", drawEdit},     {"idelete", drawDelete}, {"iadd", drawAdd},
    {"iremove", drawRemove}, {"itools", drawTools},
};

// The main tool bar's icons that this tool bar shares.
struct SharedIcon {
    std::string_view name;
    std::string_view mainButton;
};
constexpr SharedIcon Shared[] = {{"iopen", "topenb"}, {"isave", "tsaveb"}};

QIcon drawnIcon(Draw draw, bool fullColour) {
    QIcon icon;
    // Each size is drawn from the shapes, not stretched from the other: at 32 pixels the scale is
    // 2, so a 1 unit pen becomes 2 pixels wide.
    for (int size : {16, 32}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        draw(p);
        // The painter must let go of the image before the image is read and converted.
        p.end();
        icon.addPixmap(QPixmap::fromImage(fullColour ? image : ReduceTo16Colors(image)));
    }
    return icon;
}

} // namespace

QIcon EditorToolIcon(std::string_view name) {
    const bool fullColour = Display[Disp256Colors] != 0;
    for (const SharedIcon& s : Shared)
        if (s.name == name) return ToolbarIcon(s.mainButton, fullColour);
    for (const DrawnIcon& d : Drawn)
        if (d.name == name) return drawnIcon(d.draw, fullColour);
    // An unknown name gives a null icon, not an error.
    return {};
}

} // namespace qv2
