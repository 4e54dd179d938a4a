/*
 * Draws directly at factor 1, and otherwise enlarges the wanted part before drawing it.
 */
#include "ui/main/drawing/indexed_paint.h"

#include <QPaintDevice>
#include <cmath>

namespace qv2 {

int IntegerScale(qreal devicePixelRatio) {
    // 1.5 gives 1, 1.75 gives 2 and 2.5 gives 3.
    return devicePixelRatio <= 1.5 ? 1 : static_cast<int>(std::lround(devicePixelRatio));
}

void DrawIndexedImage(QPainter& p, int x, int y, const QImage& image, const QRect& source) {
    // A null source means the whole image; a part wholly outside it draws nothing.
    const QRect part = source.isNull() ? image.rect() : source.intersected(image.rect());
    if (part.isEmpty()) return;
    const qreal ratio = p.device() != nullptr ? p.device()->devicePixelRatioF() : 1.0;
    const int scale = IntegerScale(ratio);
    if (scale == 1) {
        p.drawImage(QPoint(x, y), image, part);
        return;
    }
    QImage scaled = image.copy(part).scaled(part.width() * scale, part.height() * scale,
                                            Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // This keeps the logical size at that of part, despite the added pixels.
    scaled.setDevicePixelRatio(scale);
    p.drawImage(x, y, scaled);
}

} // namespace qv2
