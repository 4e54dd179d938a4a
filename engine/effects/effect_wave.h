// The cosine that the vibrato and tremolo commands swing with (the waveform commands only store their
// value), and how their phase runs: the tracker sets keep it in the low byte of the position (256 steps a
// cycle, 4 steps per unit of speed), the native commands in all 16 bits (1024 steps a cycle).
#pragma once

#include <cmath>
#include <numbers>

#include "core/song_types.h"

namespace qv2 {

struct WaveShape {
    u16 positionMask; // the bits of the position that count
    double cycle;     // positions per cycle
    u16 speedScale;   // position steps per unit of speed
};

inline constexpr WaveShape TrackerWave{0x00FF, 256.0, 4};
inline constexpr WaveShape NativeWave{0xFFFF, 1024.0, 1};

inline double WaveValue(u16 position, const WaveShape& s) {
    return std::cos((position & s.positionMask) * (2.0 * std::numbers::pi / s.cycle));
}

// The position after one tick at `speed`; bits outside the mask stay as they are.
inline u16 AdvanceWave(u16 position, const WaveShape& s, u8 speed) {
    const auto moved = static_cast<u16>(position + s.speedScale * speed);
    return static_cast<u16>((position & ~s.positionMask) | (moved & s.positionMask));
}

} // namespace qv2
