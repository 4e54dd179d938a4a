// Delta coding of sample data, the stored form of samples in the native files and in XM and XI files.
// Mono: each sample is stored as its difference from the one before (the first from 0), wrapping at 8 or 16
// bits. Stereo is stored planar: the left deltas of every frame, then for every frame the right delta minus
// the left delta of that frame. A size that is not a whole number of frames codes the whole frames; the
// bytes after them are 0.
#pragma once

#include <span>
#include <vector>

#include "formats/io/block_ptr.h"

namespace qv2 {

// A new sample data block of coded.size() bytes holding the decoded interleaved samples; an all-zero block
// for a sample format other than 1 or 2 bytes and channels. nullptr when memory is short.
SampleBlock DeltaDecodeSample(std::span<const u8> coded, u8 bytesPerSample, u8 channels);

// The coded form of size bytes of sample data, as a new buffer of exactly size bytes (zeros for a sample
// format other than 1 or 2 bytes and channels).
std::vector<u8> DeltaEncodeSample(const s8* data, u32 size, u8 bytesPerSample, u8 channels);

} // namespace qv2
