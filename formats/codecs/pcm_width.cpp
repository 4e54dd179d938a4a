/*
 * Brings integer samples to at most 16 bits, little-endian. Two-byte data is swapped in place if
 * needed, while wider data is gathered into a new block that replaces the old one only once it is
 * filled.
 */
#include "formats/codecs/pcm_width.h"

#include "core/services.h"
#include "core/user_texts.h"
#include "formats/codecs/sample_flips.h"

namespace qv2 {

bool NarrowPcm(SampleBlock& data, u32& size, const PcmLayout& layout, PcmOrder order) {
    const u32 width = layout.fileBytesPerSample();
    if (width == 1 || !data) return true;
    if (width == 2) {
        if (order == PcmOrder::BigEndian) SwapBytes16(data.get(), size / 2);
        return true;
    }
    // A partial sample at the end is dropped: 10 bytes of width 3 give 3 samples, and size becomes
    // 6.
    const u32 count = size / width;
    SampleBlock narrow = NewSampleBlock(std::size_t{count} * 2);
    if (!narrow) {
        prompter().error(Msg[MsgOutOfMemory]);
        return false;
    }
    const auto* in = reinterpret_cast<const u8*>(data.get());
    auto* out = reinterpret_cast<u8*>(narrow.get());
    // The two most significant bytes: the last two of a little-endian sample, the first two of a big one.
    const u32 high = order == PcmOrder::LittleEndian ? width - 1 : 0;
    // Little-endian $11 $22 $33 has next 1 and high 2, so $22 $33 is stored.
    const u32 next = order == PcmOrder::LittleEndian ? width - 2 : 1;
    for (u32 i = 0; i < count; ++i) {
        out[2 * i] = in[i * width + next];
        out[2 * i + 1] = in[i * width + high];
    }
    data = std::move(narrow);
    size = count * 2;
    return true;
}

} // namespace qv2
