/*
 * Supplies the icon for each kind of device line, preferring the desktop's own and painting a 16
 * by 16 picture when that one is null. DeviceIcon is the entry point: it turns the kind into an
 * index of ShellIcons, asks the desktop, and only then calls one of the two painting functions.
 * Nothing is cached, so a picture is painted again at each call that needs it.
 */
#include "ui/windows/options/device_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

#include "core/config_desktop.h"
#include "ui/main/services/qt_desktop.h"

namespace qv2 {
namespace {

constexpr int Size = 16;

// A loudspeaker; the ring kind has a second wave.
QPixmap SpeakerPicture(bool twoWaves) {
    QPixmap p(Size, Size);
    // A new QPixmap has undefined pixels; without this fill the area around the shape would show
    // garbage.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x20, 0x20, 0x28), 1));
    g.setBrush(QColor(0x50, 0x70, 0xb0));
    QPainterPath body;
    body.moveTo(2, 6);
    body.lineTo(5, 6);
    body.lineTo(9, 2.5);
    body.lineTo(9, 13.5);
    body.lineTo(5, 10);
    body.lineTo(2, 10);
    body.closeSubpath();
    g.drawPath(body);
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(QColor(0x30, 0x90, 0x40), 1.4));
    // Qt counts angles in sixteenths of a degree from three o'clock, counter-clockwise: start -800
    // and span 1600 run from 50 degrees below the axis to 50 above.
    g.drawArc(QRectF(6, 5, 6, 6), -50 * 16, 100 * 16);
    // This rectangle reaches x = 15 and the first one x = 12, so the second wave lies outside the
    // first.
    if (twoWaves) g.drawArc(QRectF(5, 2.5, 10, 11), -50 * 16, 100 * 16);
    return p;
}

// A five-pin socket.
QPixmap MidiPicture() {
    QPixmap p(Size, Size);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x20, 0x20, 0x28), 1.2));
    g.setBrush(QColor(0x60, 0x60, 0x68));
    g.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xf0, 0xf0, 0xf0));
    constexpr std::array<QPointF, 5> pins{{{4.5, 8}, {11.5, 8}, {5.5, 5}, {10.5, 5}, {8, 4}}};
    for (const QPointF& pin : pins) g.drawEllipse(pin, 1.1, 1.1);
    g.setBrush(QColor(0x20, 0x20, 0x28));
    g.drawRect(QRectF(7, 12, 2, 2));
    return p;
}

constexpr int ShellIconOf(DeviceIconKind kind) {
    switch (kind) {
    case DeviceIconKind::WaveOut: return 8;
    case DeviceIconKind::Midi: return 9;
    case DeviceIconKind::DirectSound: return 10;
    }
    // Reached only by a value outside the enum, which then gets the Wave Out location.
    return 8;
}

} // namespace

QIcon DeviceIcon(DeviceIconKind kind) {
    QIcon desktop = QtDesktop::IconOf(LoadShellIcon(ShellIcons[ShellIconOf(kind)].view(), true));
    if (!desktop.isNull()) return desktop;
    switch (kind) {
    case DeviceIconKind::WaveOut: return QIcon(SpeakerPicture(false));
    case DeviceIconKind::DirectSound: return QIcon(SpeakerPicture(true));
    case DeviceIconKind::Midi: return QIcon(MidiPicture());
    }
    return {};
}

} // namespace qv2
