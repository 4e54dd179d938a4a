/*
 * Builds the 44-byte header field by field in little-endian order, whatever the host's byte order,
 * and tests whether sizes fit its 32-bit fields. The test works in 64 bits and has to pass first,
 * because the header code narrows its sums without checking. Both count the bytes after the
 * samples through the same function.
 */
#include "wave_format.h"

#include <cstring>

namespace wavexport {

namespace {

// Everything the RIFF size counts besides the data and what follows it: "WAVE", the fmt chunk, the data
// chunk's id and size.
constexpr uint64_t RiffOverhead = WaveHeaderBytes - 8;
constexpr uint64_t MaxChunkSize = 0xFFFFFFFFull;

class HeaderWriter {
public:
    explicit HeaderWriter(WaveHeaderImage& image) : image_(image) {}
    void tag(const char (&id)[5]) { put(id, 4); }
    void u32(uint32_t v) {
        const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                              static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
        put(b, 4);
    }
    void u16(uint16_t v) {
        const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
        put(b, 2);
    }

private:
    // No bounds check: the fields WaveHeader writes add up to exactly 44 bytes, so a field added
    // there needs a larger image.
    void put(const void* bytes, std::size_t n) {
        std::memcpy(image_.data() + at_, bytes, n);
        at_ += n;
    }
    WaveHeaderImage& image_;
    std::size_t at_ = 0;
};

} // namespace

uint64_t TrailingBytes(uint64_t dataBytes, uint64_t listBytes) {
    return (dataBytes & 1) + listBytes;
}

WaveHeaderImage WaveHeader(const WaveFormat& format, uint32_t dataBytes, uint32_t trailingBytes) {
    WaveHeaderImage image{};
    HeaderWriter w(image);
    w.tag("RIFF");
    // The RIFF size leaves out its own 8-byte chunk header: 100 data bytes and no trailer give 136
    // in a file of 144 bytes.
    w.u32(static_cast<uint32_t>(RiffOverhead + dataBytes + trailingBytes));
    w.tag("WAVE");
    w.tag("fmt ");
    w.u32(16);
    w.u16(1); // PCM
    w.u16(format.channels);
    w.u32(format.rate);
    w.u32(format.rate * format.blockAlign());
    w.u16(static_cast<uint16_t>(format.blockAlign()));
    w.u16(format.bitsPerSample);
    w.tag("data");
    w.u32(dataBytes);
    return image;
}

bool FitsInRiff(const WaveFormat& format, uint64_t frames, uint64_t listBytes) {
    // Bounding both counts first keeps the 64-bit product and sum below from wrapping and passing
    // the test by mistake.
    if (listBytes > MaxChunkSize || frames > MaxChunkSize) return false;
    const uint64_t data = frames * format.blockAlign();
    return data <= MaxChunkSize && RiffOverhead + data + TrailingBytes(data, listBytes) <= MaxChunkSize;
}

} // namespace wavexport
