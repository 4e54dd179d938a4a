/*
 * Turns plain values into the four texts of the bar; the selection's bounds may come in either
 * order.
 */
#include "ui/windows/sample_editor/logic/wave_status.h"

#include <algorithm>
#include <cstdio>

namespace qv2 {

namespace {

std::string hex8(std::uint32_t v) {
    // Eight digits and the terminating zero fill the nine bytes exactly, so a 32-bit value is not
    // cut.
    char text[9];
    std::snprintf(text, sizeof text, "%08X", v);
    return text;
}

std::string range(std::uint32_t a, std::uint32_t b) {
    return hex8(a) + " - " + hex8(b);
}

} // namespace

std::array<std::string, 4> WaveStatusTexts(const WaveStatusValues& v, bool english) {
    return {"1 : " + std::to_string(v.zoom), hex8(v.cursor),
            "Sel : " + range(std::min(v.selStart, v.selEnd), std::max(v.selStart, v.selEnd)),
            (english ? "Loop : " : "Boucle : ") + range(v.loopStart, v.loopEnd)};
}

} // namespace qv2
