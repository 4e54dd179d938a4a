/*
 * Turns an envelope value into the text for its type. Panning 20 gives "L12" and 40 gives "R8";
 * pitch 20 gives "-12".
 */
#include "ui/windows/instrument_editor/logic/envelope_labels.h"

#include "core/rounding.h"
#include "core/song_types.h"

namespace qv2 {

namespace {

constexpr int Centre = 32;

} // namespace

std::string EnvelopeValueText(int type, int value, int cutoff) {
    switch (type) {
    case EnvPanning:
        if (value == Centre) return "MID";
        return value < Centre ? "L" + std::to_string(Centre - value) : "R" + std::to_string(value - Centre);
    case EnvPitch: return std::to_string(value - Centre);
    case EnvFilter:
        // Scales so that 64 gives the full cutoff while 0 stays just above zero: with cutoff 4000,
        // 64 gives 4000, 32 gives 2001 and 0 gives 2.
        return std::to_string(RoundHalfEven(static_cast<long double>(cutoff) * (value + 0.025L) / 64.025L));
    default: return std::to_string(value);
    }
}

} // namespace qv2
