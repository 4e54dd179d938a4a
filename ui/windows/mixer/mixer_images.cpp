#include "ui/windows/mixer/mixer_images.h"

#include <QPainter>

#include "core/config_colors.h"
#include "ui/windows/mixer/logic/mixer_layout.h"
#include "ui/windows/shared/track_colors.h"

namespace qv2 {
namespace {

// The grey levels of the pictures (grey_roles.h): each becomes one colour of the palette.
constexpr QRgb White = 0xFFFFFFFF;   // Light
constexpr QRgb Lighter = 0xFFE0E0E0; // Midlight
constexpr QRgb Face = 0xFFC0C0C0;    // Button
constexpr QRgb Grey = 0xFF808080;    // Dark
constexpr QRgb Black = 0xFF000000;   // Shadow

QImage Blank(int w, int h, QRgb fill) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// A raised (or, pressed, sunken) two-pixel bevel on a face.
QImage Button(int w, int h, bool down) {
    QImage image = Blank(w, h, Face);
    QPainter p(&image);
    const QRgb outerTopLeft = down ? Black : White;
    const QRgb innerTopLeft = down ? Grey : Lighter;
    const QRgb outerBottomRight = down ? White : Black;
    const QRgb innerBottomRight = down ? Lighter : Grey;
    p.setPen(QColor::fromRgb(outerBottomRight));
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    p.setPen(QColor::fromRgb(innerBottomRight));
    p.drawLine(1, h - 2, w - 2, h - 2);
    p.drawLine(w - 2, 1, w - 2, h - 2);
    p.setPen(QColor::fromRgb(outerTopLeft));
    p.drawLine(0, 0, w - 2, 0);
    p.drawLine(0, 0, 0, h - 2);
    p.setPen(QColor::fromRgb(innerTopLeft));
    p.drawLine(1, 1, w - 3, 1);
    p.drawLine(1, 1, 1, h - 3);
    return image;
}

// The fader's slot: a sunken groove down the middle, with a tick at every eighth of the travel and a longer
// one at unity (the track faders' middle).
QImage FaderTrack() {
    QImage image = Blank(ThumbWidth, FaderHeight, Face);
    QPainter p(&image);
    const int top = ThumbHeight / 2;
    const int bottom = top + FaderTravel;
    p.setPen(QColor::fromRgb(Grey));
    for (int i = 0; i <= 8; ++i) {
        const int y = top + i * FaderTravel / 8;
        p.drawLine(1, y, 4, y);
        p.drawLine(ThumbWidth - 5, y, ThumbWidth - 2, y);
    }
    p.fillRect(10, top - 1, 4, bottom - top + 3, QColor::fromRgb(Black));
    p.setPen(QColor::fromRgb(Grey));
    p.drawLine(9, top - 2, 14, top - 2);
    p.drawLine(9, top - 2, 9, bottom + 2);
    p.setPen(QColor::fromRgb(White));
    p.drawLine(14, top - 1, 14, bottom + 2);
    p.drawLine(10, bottom + 2, 14, bottom + 2);
    return image;
}

// The thumb: a raised knob with a black line across its middle.
QImage Thumb() {
    QImage image = Button(ThumbWidth, ThumbHeight, false);
    QPainter p(&image);
    p.setPen(QColor::fromRgb(Black));
    p.drawLine(3, ThumbHeight / 2 - 1, ThumbWidth - 4, ThumbHeight / 2 - 1);
    p.setPen(QColor::fromRgb(White));
    p.drawLine(3, ThumbHeight / 2, ThumbWidth - 4, ThumbHeight / 2);
    return image;
}

// A round lamp of 10 × 8 on the face, sunken rim; `light` transparent-free colour of its glass.
QImage Lamp(QRgb glass) {
    QImage image = Blank(10, 8, Face);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor::fromRgb(Grey));
    p.setBrush(QColor::fromRgb(glass));
    p.drawRoundedRect(0, 0, 9, 7, 3, 3);
    return image;
}

// Meter pixel (x, y) of an upright 16 × 128 meter is column 127 − y of row x of the style's strip.
QImage UprightMeter(const MeterPixels& pixels, int style) {
    QImage image(MeterWidth, FaderHeight, QImage::Format_RGB32);
    for (int y = 0; y < FaderHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < MeterWidth; ++x)
            line[x] = pixels[MeterPicture::Index(style, x, MeterStripLength - 1 - y)];
    }
    return image;
}

} // namespace

void MixerImages::BuildPictures(const QPalette& palette) {
    faderTrack = FaderTrack();
    thumb = Thumb();
    buttonUp = Button(24, MixerRowHeight, false);
    buttonDown = Button(24, MixerRowHeight, true);
    wideUp = Button(48, MixerRowHeight, false);
    wideDown = Button(48, MixerRowHeight, true);
    smallUp = Button(16, MixerRowHeight, false);
    smallDown = Button(16, MixerRowHeight, true);
    lampOff = Lamp(0xFF303030); // a dark glass: not one of the greys that take a role
    soloOn = Lamp(0xFFFFE000);  // yellow
    soloDim = Lamp(0xFF807000); // the flag kept while solo mode is off
    clipOn = Lamp(0xFFFF2000);  // red
    for (QImage* image : {&faderTrack, &thumb, &buttonUp, &buttonDown, &wideUp, &wideDown, &smallUp,
                          &smallDown, &lampOff, &soloOn, &soloDim, &clipOn})
        RecolourGreys(*image, palette);
}

void MixerImages::BuildMeters() {
    auto picture = std::make_unique<MeterPicture>();
    BuildMeterPicture(*picture, ColorTable[ColMeterLow], ColorTable[ColMeterHigh]);
    for (int style = 0; style < MeterStyleCount; ++style) {
        meterLit[static_cast<std::size_t>(style)] = UprightMeter(picture->lit, style);
        meterUnlit[static_cast<std::size_t>(style)] = UprightMeter(picture->unlit, style);
    }
}

} // namespace qv2
