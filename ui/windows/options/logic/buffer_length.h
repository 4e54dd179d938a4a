// The output buffer's length as the options dialog shows it (milliseconds) and as the output stores it
// (bytes, doubled where the refill timer keeps two halves ahead).
#pragma once

#include "core/song_types.h"

namespace qv2 {

// Whether the stored buffer is twice the length shown: DirectSound, or Wave Out without the callback thread.
constexpr bool BufferDoubled(bool directSound, bool callback) {
    return directSound || !callback;
}

// The length shown for a stored buffer: bytes × 1000 / rate / block align, halved when doubled, rounded up
// (a store rounds down to whole frames and 4 bytes, so the length stored shows as the length typed), within
// 2..300. A buffer of 0 bytes (never opened) is the output's default of 21,168 bytes.
int ShownBufferMs(u32 bufferBytes, u32 rate, u32 blockAlign, bool doubled);

// The bytes stored for a length: (rate × ms div 1000 × block align) down to a multiple of 4, doubled when
// doubled, at least 256.
u32 BufferBytesFor(int ms, u32 rate, u32 blockAlign, bool doubled);

} // namespace qv2
