// The 24-bit output: the engine delivers its 32-bit mix unchanged when asked for 4 bytes a sample, and the
// export scales it by 2^(Gain - 4), the level the 16-bit output has at the same gain, with 8 bits more.
#pragma once

#include <cstddef>
#include <cstdint>

namespace wavexport {

// One value: shifted left by Gain - 4, or right by 4 - Gain with the last bit shifted out added, then
// clamped to 24 bits. Gain is taken within 1..16.
int32_t ScaleTo24(int32_t mix, int gain);

// `count` values of `mix` as little-endian 24-bit samples into `out` (3 bytes each).
void ConvertTo24(const int32_t* mix, std::size_t count, int gain, uint8_t* out);

} // namespace wavexport
