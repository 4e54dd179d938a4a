/*
 * Converts a buffer between bytes and milliseconds, with products in 64 bits so that they cannot
 * overflow.
 */
#include "ui/windows/options/logic/buffer_length.h"

#include <algorithm>
#include <cstdint>

#include "core/audio_settings.h"
#include "ui/windows/options/logic/options_record.h"

namespace qv2 {

int ShownBufferMs(u32 bufferBytes, u32 rate, u32 blockAlign, bool doubled) {
    if (bufferBytes == 0) bufferBytes = DefaultWaveBufferBytes;
    const std::uint64_t per =
        std::uint64_t{std::max<u32>(rate, 1)} * std::max<u32>(blockAlign, 1) * (doubled ? 2 : 1);
    // Adding per - 1 rounds up. At 11025 Hz, 8-bit mono, 50 ms is stored as 548 bytes, which is
    // 49.7 ms and shows as 50 again.
    const std::uint64_t ms = (std::uint64_t{bufferBytes} * 1000 + per - 1) / per;
    return static_cast<int>(std::clamp<std::uint64_t>(ms, MinBufferLengthMs, MaxBufferLengthMs));
}

u32 BufferBytesFor(int ms, u32 rate, u32 blockAlign, bool doubled) {
    constexpr std::uint64_t MinBytes = 256;
    std::uint64_t bytes =
        std::uint64_t{rate} * static_cast<std::uint64_t>(std::max(ms, 0)) / 1000 * blockAlign;
    bytes &= ~std::uint64_t{3};
    // Doubling after the rounding keeps each half a multiple of 4.
    if (doubled) bytes *= 2;
    return static_cast<u32>(std::clamp<std::uint64_t>(bytes, MinBytes, MaxWaveBufferBytes));
}

} // namespace qv2
