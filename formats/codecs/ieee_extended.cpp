/*
 * Converts whole sample rates to and from big-endian 80-bit floating point by handling the
 * exponent and mantissa as integers.
 */
#include "formats/codecs/ieee_extended.h"

#include <bit>
#include <cmath>

namespace qv2 {

namespace {
constexpr int ExponentBias = 16383;
}

std::array<u8, 10> ToExtended80(u32 value) {
    std::array<u8, 10> out{};
    if (value == 0) return out;
    const int top = std::bit_width(value) - 1; // value = 1.f x 2^top
    const u32 exponent = static_cast<u32>(ExponentBias + top);
    // Moves the highest set bit to bit 63, the explicit integer bit. For 44100, top is 15 and the
    // bytes are 40 0E AC 44, then zeros.
    const u64 mantissa = static_cast<u64>(value) << (63 - top);
    out[0] = static_cast<u8>(exponent >> 8);
    out[1] = static_cast<u8>(exponent);
    for (int i = 0; i < 8; ++i) out[2 + i] = static_cast<u8>(mantissa >> (56 - 8 * i));
    return out;
}

std::optional<u32> Extended80ToRate(const u8 (&bytes)[10]) {
    const bool negative = (bytes[0] & 0x80) != 0;
    const int exponent = ((bytes[0] & 0x7F) << 8) | bytes[1];
    u64 mantissa = 0;
    for (int i = 0; i < 8; ++i) mantissa = (mantissa << 8) | bytes[2 + i];
    if (negative || exponent == 0x7FFF || mantissa == 0) return std::nullopt;
    // Anything at or above 2^33 is out of range whatever its mantissa; the test keeps ldexp finite.
    if (exponent - ExponentBias > 33) return std::nullopt;
    // The mantissa read as an integer is 2^63 times too large, hence the -63; 44100 is scaled by
    // 2^-48.
    const double value = std::ldexp(static_cast<double>(mantissa), exponent - ExponentBias - 63);
    const double rounded = std::nearbyint(value);
    // Tested after rounding and before the cast: 0.5 rounds to 0 and is refused, and the cast
    // never sees a value outside u32.
    if (!(rounded >= 1.0 && rounded <= 4294967295.0)) return std::nullopt;
    return static_cast<u32>(rounded);
}

} // namespace qv2
