// The 80-bit IEEE 754 extended numbers of AIFF sample rates: sign and 15-bit exponent, then a 64-bit
// mantissa with an explicit integer bit, most significant byte first.
#pragma once

#include <array>
#include <optional>

#include "core/song_types.h"

namespace qv2 {

// The exact 80-bit form of an integer (0 gives all zeros).
std::array<u8, 10> ToExtended80(u32 value);

// The value rounded to the nearest integer (halves to even) when it is a finite number from 1 up to
// 2^32 - 1 once rounded; nullopt for 0, negative values, infinities, NaNs and values out of that range.
std::optional<u32> Extended80ToRate(const u8 (&bytes)[10]);

} // namespace qv2
