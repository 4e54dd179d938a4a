// Conversions between stream time and frames, exact and free of overflow for any 64-bit time.
#pragma once

#include <cstdint>

namespace qv2::audio {

inline constexpr std::uint64_t NsPerSecond = 1000000000u;

// Frames played in `ns` nanoseconds at `rate`, rounded down.
constexpr std::uint64_t framesIn(std::uint64_t ns, std::uint32_t rate) {
    return ns / NsPerSecond * rate + ns % NsPerSecond * rate / NsPerSecond;
}

// The first time, in nanoseconds from the start, at which `frames` frames have played.
constexpr std::uint64_t nsFor(std::uint64_t frames, std::uint32_t rate) {
    return frames / rate * NsPerSecond + (frames % rate * NsPerSecond + rate - 1) / rate;
}

static_assert(framesIn(nsFor(44101, 44100), 44100) == 44101);
static_assert(framesIn(nsFor(44101, 44100) - 1, 44100) == 44100);

} // namespace qv2::audio
