#include "formats/codecs/it_sample_codec.h"

#include <algorithm>

#include "formats/codecs/sample_access.h"

namespace qv2 {

namespace {

// Bits least significant first, never past the block.
class BitReader {
public:
    explicit BitReader(std::span<const u8> bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    // Reads width (1..17) bits into value; false when the block ends first.
    bool read(int width, u32& value) {
        while (bits_ < width) {
            if (p_ == end_) return false;
            acc_ |= static_cast<u32>(*p_++) << bits_;
            bits_ += 8;
        }
        value = acc_ & ((u32{1} << width) - 1);
        acc_ >>= width;
        bits_ -= width;
        return true;
    }

private:
    const u8* p_;
    const u8* end_;
    u32 acc_ = 0; // at most 24 bits pending
    int bits_ = 0;
};

// The width codes of one sample size.
struct WidthCodes {
    int maxWidth;     // 17 or 9: the width a block starts with
    int markerBits;   // bits of the new width after the marker value at widths 1..6
    u32 borderOffset; // border below 2^(w-1) at widths 7 .. maxWidth - 1
    u32 borderRange;  // values border+1 .. border+range change the width
};
constexpr WidthCodes Codes16{17, 4, 9, 16};
constexpr WidthCodes Codes8{9, 3, 5, 8};

// A width change away from w: the coded width skips w itself.
int nextWidth(int coded, int w) {
    return coded < w ? coded : coded + 1;
}

enum class BlockResult { Done, Invalid };

template <class U>
BlockResult decodeBlock(std::span<const u8> block, u8* out, std::size_t samples, bool it215) {
    const WidthCodes& c = sizeof(U) == 2 ? Codes16 : Codes8;
    BitReader bits(block);
    int w = c.maxWidth;
    U value = 0;
    U integral = 0; // the second integration of the 2.15 variant
    for (std::size_t i = 0; i < samples;) {
        u32 x;
        if (!bits.read(w, x)) break;
        int deltaBits = w;
        if (w <= 6) {
            if (x == u32{1} << (w - 1)) {
                u32 y;
                if (!bits.read(c.markerBits, y)) break;
                w = nextWidth(static_cast<int>(y) + 1, w);
                continue;
            }
        } else if (w < c.maxWidth) {
            const u32 border = (u32{1} << (w - 1)) - c.borderOffset;
            if (x > border && x <= border + c.borderRange) {
                w = nextWidth(static_cast<int>(x - border), w);
                continue;
            }
        } else {
            if (x & (u32{1} << (c.maxWidth - 1))) {
                const int coded = static_cast<int>(x & 255) + 1;
                if (coded > c.maxWidth) return BlockResult::Invalid;
                w = coded;
                continue;
            }
            deltaBits = c.maxWidth - 1;
        }
        // Sign-extend the delta from deltaBits bits (shifts of negative values are arithmetic).
        const int shift = 32 - deltaBits;
        const s32 delta = static_cast<s32>(x << shift) >> shift;
        value = static_cast<U>(value + static_cast<U>(delta));
        integral = static_cast<U>(integral + value);
        const U sample = it215 ? integral : value;
        StoreSampleValue<U>(out, i, sample);
        ++i;
    }
    return BlockResult::Done;
}

} // namespace

bool DecompressITSample(SampleBlock& data, std::span<const u8> block, u32& remaining, u8 bytesPerSample,
                        u32& offset, bool it215) {
    if (bytesPerSample != 1 && bytesPerSample != 2) return false;
    if (block.empty() || remaining == 0) return true;
    if (!data) {
        data = NewSampleBlock(remaining);
        if (!data) return false;
    }
    const u32 n = std::min(remaining, ITBlockOutputBytes);
    u8* out = reinterpret_cast<u8*>(data.get()) + offset;
    const BlockResult result = bytesPerSample == 2 ? decodeBlock<u16>(block, out, n / 2, it215)
                                                   : decodeBlock<u8>(block, out, n, it215);
    if (result == BlockResult::Invalid) return false;
    remaining -= n;
    offset += n;
    return true;
}

} // namespace qv2
