// Conversion of a sample's data between mono and stereo and between 8 and 16 bits. Each builds the converted
// data in a new block and replaces the old one only on success, so a failure leaves the sample as it was.
// A size that is not a whole number of frames converts the whole frames.
#pragma once

#include "formats/io/block_ptr.h"

namespace qv2 {

// Mono becomes stereo (both channels the sample), stereo becomes mono (each channel halved with its sign,
// then summed). size (bytes) is updated; the caller updates Channels, BytesPerFrame and Frames. Shows
// "Out of memory!" and returns false when memory is short; false without a word for a sample format other
// than 1 or 2 bytes and channels. A sample without data stays without.
bool ConvertSampleChannels(SampleBlock& data, u32& size, u8 bytesPerSample, u8 channels);

// 8-bit becomes 16-bit (each byte b the word b * 257), 16-bit becomes 8-bit (rounded, 127 above $7F00).
// size is updated; the caller updates the header. Failures as for ConvertSampleChannels.
bool ConvertSampleBits(SampleBlock& data, u32& size, u8 bytesPerSample);

// The same two conversions of data the caller keeps (a sample that voices may still play): `data` is only
// read, the converted data comes in a new block in `out` and size is updated. Failures as above, with `out`
// left nil; a sample without data (nil) stays without.
bool ConvertSampleChannelsInto(const s8* data, u32& size, u8 bytesPerSample, u8 channels, SampleBlock& out);
bool ConvertSampleBitsInto(const s8* data, u32& size, u8 bytesPerSample, SampleBlock& out);

} // namespace qv2
