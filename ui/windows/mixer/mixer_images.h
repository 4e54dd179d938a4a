// The mixer's pictures: our own grey fader, thumb, buttons and lamps (drawn here in grey and recoloured into
// the palette's roles), and the upright meters of each style, lit and unlit, from the meter picture.
#pragma once

#include <QImage>
#include <QPalette>
#include <array>
#include <memory>

#include "ui/windows/shared/logic/vu_gradient.h"

namespace qv2 {

struct MixerImages {
    QImage faderTrack; // 24 × 128
    QImage thumb;      // 24 × 12
    QImage buttonUp;   // 24 × 12: mute
    QImage buttonDown;
    QImage wideUp; // 48 × 12: the solo-mode switch
    QImage wideDown;
    QImage smallUp; // 16 × 12: "DR"
    QImage smallDown;
    QImage lampOff; // 10 × 8 lamps
    QImage soloOn;
    QImage soloDim; // a solo flag kept while solo mode is off
    QImage clipOn;
    std::array<QImage, MeterStyleCount> meterLit;   // 16 × 128, upright
    std::array<QImage, MeterStyleCount> meterUnlit; // 16 × 128

    // The grey pictures in the palette's colours (creation and palette changes).
    void BuildPictures(const QPalette& palette);
    // The meters from colours 4 and 5 of the colour table (creation, the options dialog, palette changes).
    void BuildMeters();
};

} // namespace qv2
