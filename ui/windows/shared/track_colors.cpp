/*
 * Takes track colours and picture greys from a palette at the moment of the call, so a palette
 * change needs a new call.
 */
#include "ui/windows/shared/track_colors.h"

#include "ui/windows/shared/logic/grey_roles.h"

namespace qv2 {

QColor TrackOnColor(const QPalette& palette) {
    return palette.color(QPalette::ButtonText);
}

QColor TrackOffColor(const QPalette& palette) {
    // The mask drops the alpha byte, so only the 24 colour bits are averaged; full alpha is put
    // back below.
    const u32 text = palette.color(QPalette::ButtonText).rgb() & 0xFFFFFFu;
    const u32 face = palette.color(QPalette::Button).rgb() & 0xFFFFFFu;
    return QColor::fromRgb(0xFF000000u | AverageColor(text, face));
}

void RecolourGreys(QImage& image, const QPalette& palette) {
    // The loop reads each pixel as one 32-bit QRgb, which other formats would not match.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    // The order must follow GreyRole's values, as the role is the index.
    const QRgb roles[] = {
        0,
        palette.color(QPalette::Light).rgb(),
        palette.color(QPalette::Midlight).rgb(),
        palette.color(QPalette::Button).rgb(),
        palette.color(QPalette::Dark).rgb(),
        palette.color(QPalette::Shadow).rgb(),
    };
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0) continue;
            const GreyRole role = GreyRoleOf(line[x] & 0xFFFFFFu);
            if (role != GreyRole::Keep) line[x] = roles[static_cast<int>(role)];
        }
    }
}

} // namespace qv2
