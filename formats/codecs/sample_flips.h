// Sign and byte-order flips of raw sample data, between the signed little-endian form of the song and the
// forms of the sample files and the clipboard. Each does nothing for a missing buffer or a zero count.
#pragma once

#include "core/song_types.h"

namespace qv2 {

// Every byte XOR $80: signed and unsigned 8-bit PCM.
void FlipSign8(void* data, u32 bytes);
// Every little-endian 16-bit word XOR $8000: signed and unsigned 16-bit PCM.
void FlipSign16(void* data, u32 words);
// The two bytes of every 16-bit word exchanged: big- and little-endian.
void SwapBytes16(void* data, u32 words);

} // namespace qv2
