// Rounding as the program does it everywhere unless a routine says otherwise: to the nearest integer,
// halves to the even neighbour.
#pragma once

#include <cmath>
#include <cstdint>

namespace qv2 {

// Valid for values well inside the 64-bit range; callers bound their inputs first.
inline std::int64_t RoundHalfEven(long double x) {
    return static_cast<std::int64_t>(std::nearbyintl(x));
}
inline std::int64_t RoundHalfEven(float x) {
    return static_cast<std::int64_t>(std::nearbyintf(x));
}

} // namespace qv2
