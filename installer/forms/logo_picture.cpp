/*
 * Paints the logo in memory on a white pixmap: a rounded panel with a gradient, thin vertical
 * lines, then text running upwards over them.
 */
#include "installer/forms/logo_picture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace qv2::setup {

QPixmap LogoPicture() {
    QPixmap picture(44, 200);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, 200);
    face.setColorAt(0, QColor(0x3f, 0x7f, 0xe8));
    face.setColorAt(1, QColor(0x1d, 0x3b, 0x6e));
    painter.setBrush(face);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(2, 2, 40, 196), 8, 8);
    // Staff lines, then the name written upwards.
    painter.setPen(QPen(QColor(0x9f, 0xd0, 0xff, 140), 1));
    for (int x = 10; x <= 34; x += 6) painter.drawLine(x, 12, x, 188);
    // Moving the origin first and then turning by -90 degrees makes the text start near the
    // bottom, at y 186, and run up with its baseline at x 30.
    painter.translate(30, 186);
    painter.rotate(-90);
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(19);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(0, 0, QStringLiteral("Quorvalind"));
    painter.setPen(QColor(0xff, 0xd2, 0x3f));
    // The measured width includes the trailing space, which leaves a gap before the digit.
    painter.drawText(QFontMetrics(font).horizontalAdvance(QStringLiteral("Quorvalind ")), 0,
                     QStringLiteral("2"));
    return picture;
}

} // namespace qv2::setup
