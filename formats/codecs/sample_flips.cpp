/*
 * Flips signs and swaps bytes in place, one byte at a time, so the buffer needs no alignment.
 */
#include "formats/codecs/sample_flips.h"

#include <utility>

namespace qv2 {

void FlipSign8(void* data, u32 bytes) {
    auto* p = static_cast<u8*>(data);
    if (!p) return;
    for (u32 i = 0; i < bytes; ++i) p[i] ^= 0x80;
}

void FlipSign16(void* data, u32 words) {
    auto* p = static_cast<u8*>(data);
    if (!p) return;
    // The sign bit sits in the second byte of a little-endian word. The index is widened before
    // doubling so that it cannot wrap in 32 bits.
    for (u32 i = 0; i < words; ++i) p[2 * static_cast<std::size_t>(i) + 1] ^= 0x80;
}

void SwapBytes16(void* data, u32 words) {
    auto* p = static_cast<u8*>(data);
    if (!p) return;
    for (u32 i = 0; i < words; ++i) {
        u8* w = p + 2 * static_cast<std::size_t>(i);
        std::swap(w[0], w[1]);
    }
}

} // namespace qv2
