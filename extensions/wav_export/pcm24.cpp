/*
 * Scales mix values by a power of two taken from the gain, then packs each into three bytes.
 */
#include "pcm24.h"

#include <algorithm>

namespace wavexport {

namespace {

constexpr int UnityGain = 4;
constexpr int64_t Max24 = (1 << 23) - 1;
constexpr int64_t Min24 = -(1 << 23);

} // namespace

int32_t ScaleTo24(int32_t mix, int gain) {
    // Gain 1 gives shift -3: a mix of 12 becomes 1 plus the dropped bit 1, so 2.
    const int shift = std::clamp(gain, 1, 16) - UnityGain;
    // Widened so that a left shift of up to 12 cannot overflow before the clamp.
    int64_t v = mix;
    if (shift >= 0)
        v *= int64_t{1} << shift;
    else
        v = (v >> -shift) + ((v >> (-shift - 1)) & 1);
    return static_cast<int32_t>(std::clamp(v, Min24, Max24));
}

void ConvertTo24(const int32_t* mix, std::size_t count, int gain, uint8_t* out) {
    for (std::size_t i = 0; i < count; ++i) {
        const auto v = static_cast<uint32_t>(ScaleTo24(mix[i], gain));
        out[3 * i] = static_cast<uint8_t>(v);
        out[3 * i + 1] = static_cast<uint8_t>(v >> 8);
        out[3 * i + 2] = static_cast<uint8_t>(v >> 16);
    }
}

} // namespace wavexport
