/*
 * Matches clipboard bytes against one fixed WAVE layout, reading each number byte by byte as
 * little-endian, so alignment does not matter.
 */
#include "formats/samples/wave_clip.h"

#include <cstring>

namespace qv2 {

namespace {

u16 le16(const std::vector<u8>& b, std::size_t at) {
    return static_cast<u16>(b[at] | b[at + 1] << 8);
}
u32 le32(const std::vector<u8>& b, std::size_t at) {
    return b[at] | u32{b[at + 1]} << 8 | u32{b[at + 2]} << 16 | u32{b[at + 3]} << 24;
}
bool tagAt(const std::vector<u8>& b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

} // namespace

std::optional<WaveClipFormat> ReadWaveClip(const std::vector<u8>& b) {
    // The size test must come first: the readers do not check bounds, and the subtraction further
    // down would wrap for a shorter block.
    if (b.size() < WaveClipHeaderBytes || !tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE") ||
        !tagAt(b, 12, "fmt ") || !tagAt(b, 36, "data"))
        return std::nullopt;
    const WaveClipFormat f{le16(b, 22), le32(b, 24), le16(b, 32), le16(b, 34), le32(b, 40)};
    if (le16(b, 20) != 1 || (f.channels != 1 && f.channels != 2) || (f.bits != 8 && f.bits != 16))
        return std::nullopt;
    // 16-bit stereo needs a block align of 2 * 2 = 4.
    if (f.blockAlign != f.channels * (f.bits / 8) || f.dataBytes > b.size() - WaveClipHeaderBytes)
        return std::nullopt;
    return f;
}

} // namespace qv2
