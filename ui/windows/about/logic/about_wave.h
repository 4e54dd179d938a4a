// The About box's animation: the output signal drawn as a fading trace into a 32 × 192 picture of palette
// indexes 0..15 (0 the face colour, 15 the brightest), one frame per display refresh.
#pragma once

#include <array>
#include <cstdint>

#include "core/config_colors.h"
#include "core/song_types.h"

namespace qv2 {

inline constexpr int AboutWaveWidth = 32;
inline constexpr int AboutWaveHeight = 192;
inline constexpr int AboutColumnCentre = 16;
inline constexpr int AboutLabelFrame = 3333;

// Entry 0 the face colour A, 15 the colour B of switched-off tracks, 1..14 each component
// A + round((B - A) * (i / 15)^3) in single precision ($00BBGGRR).
std::array<TColor, 16> AboutPalette(TColor face, TColor trackOff);

// The palette index each row's points take: 1, 2, 4, 6, 8, 9, 10, 10, 11, 11, 12 × 4, 13 × 6, 14 × 8, 15 ×
// 136, then the same mirrored.
const std::array<u8, AboutWaveHeight>& AboutBrightness();

// What a box keeps from frame to frame. The phase lives across openings of the box (AboutPhase).
struct AboutWave {
    std::array<u8, AboutWaveWidth * AboutWaveHeight> pixels{}; // row by row
    int frames = 0;
    bool labelShown = false;

    u8 At(int row, int column) const {
        return pixels[static_cast<std::size_t>(row) * AboutWaveWidth + static_cast<std::size_t>(column)];
    }
};

// The phase counter: 0 at program start.
inline s32 AboutPhase = 0;

// The master mix buffer as a frame may read it: stereo frames of two 32-bit samples.
struct MasterSignal {
    bool outputOpen = false;
    const s32* frames = nullptr; // nullptr: no buffer
    u32 frameCount = 0;          // frames the buffer holds
};

// One frame: the fade, then (output open) the phase wrap and, while the phase is below 512, the points of the
// first 384 frames the buffer holds, two a row, at column ((left + right) >> 20) + 16 when it lies in 0..31.
// At frame 3333 the label is shown and the frame count starts again.
void AboutWaveFrame(AboutWave& wave, s32& phase, const MasterSignal& signal);

} // namespace qv2
