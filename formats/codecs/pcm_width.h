// Integer PCM of the sample files brought to the song's form: 8- or 16-bit little-endian values. Samples of
// 3 or 4 bytes keep their two most significant bytes (the low bytes are dropped).
#pragma once

#include "core/song_types.h"
#include "formats/io/block_ptr.h"

namespace qv2 {

struct PcmLayout {
    u16 bits = 0;
    u16 channels = 0;

    // Bits 1..32 (stored in whole bytes, as the files do) and 1 or 2 channels.
    bool valid() const { return bits >= 1 && bits <= 32 && (channels == 1 || channels == 2); }
    u8 fileBytesPerSample() const { return static_cast<u8>((bits + 7) / 8); }
    u32 fileBytesPerFrame() const { return u32{fileBytesPerSample()} * channels; }
    // In the song: at most 2.
    u8 bytesPerSample() const { return fileBytesPerSample() > 2 ? 2 : fileBytesPerSample(); }
};

enum class PcmOrder { LittleEndian, BigEndian };

// Narrows samples wider than 16 bits and puts big-endian 16-bit samples in little-endian order; size
// becomes the new byte count (whole samples). Shows "Out of memory!" and returns false when the narrowed
// block cannot be had. 8-bit data is left as it is.
bool NarrowPcm(SampleBlock& data, u32& size, const PcmLayout& layout, PcmOrder order);

} // namespace qv2
