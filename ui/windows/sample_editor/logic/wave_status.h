// The sample editor's status bar: the zoom ("1 : " and frames per column), the cursor, the selection (lower
// bound first) and the loop, frames as 8 hexadecimal digits; the loop's label in English or French.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qv2 {

struct WaveStatusValues {
    std::uint32_t zoom = 0;
    std::uint32_t cursor = 0;
    std::uint32_t selStart = 0;
    std::uint32_t selEnd = 0;
    std::uint32_t loopStart = 0;
    std::uint32_t loopEnd = 0;
};

std::array<std::string, 4> WaveStatusTexts(const WaveStatusValues& v, bool english);

} // namespace qv2
