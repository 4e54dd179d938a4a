// Decompression of Impulse Tracker compressed samples. The data comes in blocks, each yielding at most 32768
// bytes of samples from a fresh decoder state: bit-packed deltas of a varying width, read least significant
// bit first. The 2.15 variant integrates twice (its deltas are deltas of deltas).
#pragma once

#include <span>

#include "formats/io/block_ptr.h"

namespace qv2 {

inline constexpr u32 ITBlockOutputBytes = 32768;

// Decodes one compressed block into data at byte offset `offset`: min(remaining, 32768) bytes of samples;
// remaining decreases and offset grows by that count. When data holds no block yet, a zero-filled one is
// allocated for all remaining bytes; data then always covers offset + remaining bytes, which is the
// caller's to keep true when it passes a block of its own.
// Nothing happens for an empty block or nothing remaining. The decoder never reads past the block: a block
// that ends early leaves the rest of its output 0. Returns false, with remaining and offset unchanged, for
// an invalid width code (the data is damaged) or when memory is short.
bool DecompressITSample(SampleBlock& data, std::span<const u8> block, u32& remaining, u8 bytesPerSample,
                        u32& offset, bool it215 = false);

} // namespace qv2
