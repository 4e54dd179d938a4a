// What the recorder does to each buffer the input hands back: the gain in place (saturating), the copy into a
// recording (8-bit data made signed), and the scope of the buffer's first frames.
#pragma once

#include <array>
#include <cstdint>

#include "platform/audio/audio_device.h"

namespace qv2 {

// The gain bar runs 0..256 from the top; g = 256 − position, 128 unity.
inline constexpr int GainBarMax = 256;
inline constexpr int GainBarDefault = 128;

// 16-bit values (v × g) >> 7, 8-bit (((v − 128) × g) >> 7) + 128, each kept within its range.
void ApplyGain(std::uint8_t* data, std::uint32_t bytes, const audio::PcmFormat& format, int gain);

// Captured bytes into a sample's data: the same bytes, 8-bit ones made signed.
void CopyRecorded(std::int8_t* to, const std::uint8_t* from, std::uint32_t bytes,
                  std::uint8_t bytesPerSample);

inline constexpr int ScopeWidth = 224;
inline constexpr int ScopeHeight = 128;
using ScopePixels = std::array<std::uint8_t, ScopeWidth * ScopeHeight>;
// Pixel values: 0 the background (colour 8), 7 a dot.
inline constexpr std::uint8_t ScopeDot = 7;

// One dot per column for the first 224 frames: row 127 − (v + 32768) / 512 (16-bit) or 127 − v / 2 (8-bit,
// unsigned), a stereo frame's two channels averaged first. Fewer frames leave the other columns empty.
void ComposeScope(ScopePixels& pixels, const std::uint8_t* data, std::uint32_t bytes,
                  const audio::PcmFormat& format);

} // namespace qv2
