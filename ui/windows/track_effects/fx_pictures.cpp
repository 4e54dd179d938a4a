/*
 * Turns an array of 32 heights into an icon by joining neighbouring columns with lines; the public
 * functions differ only in the array they pass.
 */
#include "ui/windows/track_effects/fx_pictures.h"

#include <QPainter>
#include <QPixmap>
#include <array>

#include "ui/windows/track_effects/logic/fx_controls.h"

namespace qv2 {
namespace {

constexpr int PictureWidth = 32;
constexpr int PictureHeight = 16;

QIcon CurveIcon(const std::array<int, 32>& rows, const QPalette& palette) {
    QPixmap picture(PictureWidth, PictureHeight);
    picture.fill(palette.color(QPalette::Button));
    QPainter p(&picture);
    p.setPen(palette.color(QPalette::ButtonText));
    // Starts at 1 because each line runs from the column before: 32 points give 31 lines.
    for (int x = 1; x < PictureWidth; ++x)
        p.drawLine(x - 1, rows[static_cast<std::size_t>(x - 1)], x, rows[static_cast<std::size_t>(x)]);
    return QIcon(picture);
}

} // namespace

QIcon FilterTypeIcon(int type, const QPalette& palette) {
    return CurveIcon(FilterResponseRows(type), palette);
}

QIcon SineIcon(const QPalette& palette) {
    return CurveIcon(SineRows(), palette);
}

} // namespace qv2
