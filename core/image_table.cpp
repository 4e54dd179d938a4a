#include "core/image_table.h"

#include <algorithm>
#include <cstdint>

namespace qv2 {

namespace {

constexpr std::size_t Run = 4096; // a page

bool allZero(const unsigned char* p, std::size_t n) {
    // Word by word where the run allows it; the compiler vectorises the loop.
    std::uint64_t any = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        any |= word;
    }
    for (; i < n; ++i) any |= p[i];
    return any == 0;
}

} // namespace

void ClearWhereSet(void* data, std::size_t bytes) {
    auto* p = static_cast<unsigned char*>(data);
    // Runs end on page boundaries, so that a run of zeros spares its page whole.
    std::size_t n = Run - reinterpret_cast<std::uintptr_t>(p) % Run;
    for (std::size_t at = 0; at < bytes; at += n, n = Run) {
        n = std::min(n, bytes - at);
        if (!allZero(p + at, n)) std::memset(p + at, 0, n);
    }
}

} // namespace qv2
