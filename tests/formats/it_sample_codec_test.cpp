// Impulse Tracker sample decompression: the bit order, every width-change code, block splitting, the 2.15
// variant, and damaged blocks.
#include <gtest/gtest.h>

#include <random>

#include "corpus_extract.h"
#include "formats/codecs/it_sample_codec.h"
#include "fuzz/fuzz_input.h"
#include "it_sample_encoder.h"

namespace qv2 {
namespace {

using test::BitWriter;
using test::ITSampleEncoder;

// Decodes the blocks of a whole sample of `size` bytes as the module reader does.
std::vector<u8> decodeAll(const std::vector<std::vector<u8>>& blocks, u32 size, u8 bps, bool it215 = false) {
    SampleBlock data;
    u32 remaining = size;
    u32 offset = 0;
    for (const auto& b : blocks) EXPECT_TRUE(DecompressITSample(data, b, remaining, bps, offset, it215));
    EXPECT_EQ(remaining, 0u);
    EXPECT_EQ(offset, size);
    if (!data) return {};
    const u8* p = reinterpret_cast<const u8*>(data.get());
    return {p, p + size};
}

std::vector<u8> samples16(std::initializer_list<int> values) {
    std::vector<u8> out;
    for (int v : values) {
        out.push_back(static_cast<u8>(v));
        out.push_back(static_cast<u8>(v >> 8));
    }
    return out;
}

TEST(DecompressITSample, ReadsBitsLeastSignificantFirst) {
    // 8-bit, width 9: deltas 1, 1, 0, -2 ($0FE: bit 8 clear, so a delta) at bits 0, 9, 18, 27.
    // Byte 0: bit 0. Byte 1: bit 9. Byte 2: none. Byte 3: bits 28..31 (the low bits of $FE shifted by 27).
    // Byte 4: bits 32..34.
    const std::vector<u8> block = {0x01, 0x02, 0x00, 0xF0, 0x07};
    EXPECT_EQ(decodeAll({block}, 4, 1), (std::vector<u8>{1, 2, 2, 0}));
}

TEST(DecompressITSample, EveryWidthChangeOf8BitData) {
    BitWriter b;
    b.put(0x100 | 2, 9); // width 9, bit 8 set: width (2) + 1 = 3
    b.put(1, 3);         // +1 -> 1
    b.put(7, 3);         // -1 -> 0
    b.put(4, 3);         // the marker 2^(3-1); then 3 bits y = 6: width 7, not below 3, so 8
    b.put(6, 3);
    b.put(100, 8);     // +100 -> 100 (below the border 123)
    b.put(123 + 2, 8); // 124..131 change: 125 - 123 = 2, below 8: width 2
    b.put(3, 2);       // -1 -> 99
    b.put(2, 2);       // the marker at width 2; y = 7: width 8, not below 2, so 9
    b.put(7, 3);
    b.put(0x80, 9); // delta -128 -> 99 - 128 wraps to -29
    EXPECT_EQ(decodeAll({b.bytes}, 6, 1), (std::vector<u8>{1, 0, 100, 99, static_cast<u8>(-29), 0}));
    test::WriteFuzzSeed("fuzz_it_sample", "widths8", fuzz::ITSampleInput(false, false, 6, {b.bytes}));
}

TEST(DecompressITSample, EveryWidthChangeOf16BitData) {
    BitWriter b;
    b.put(0x10000 | 4, 17); // width 17, bit 16 set: width 5
    b.put(0x1F, 5);         // -1
    b.put(16, 5);           // the marker; y = 10: width 11, not below 5, so 12
    b.put(10, 4);
    b.put(2000, 12);        // +2000 -> 1999 (2000 is below the border 2048 - 9)
    b.put(2039 + 16, 12);   // border + 16: width 16, not below 12, so 17
    b.put(0x8000, 17);      // bit 16 clear: delta -32768 -> 1999 - 32768 = -30769
    b.put(0x10000 | 6, 17); // width 7
    b.put(55, 7);           // the border at width 7 itself (64 - 9) is a delta: +55
    b.put(100, 7);          // above border + 16: a delta, 100 - 128 = -28
    EXPECT_EQ(decodeAll({b.bytes}, 12, 2), samples16({-1, 1999, -30769, -30714, -30742, 0}));
    test::WriteFuzzSeed("fuzz_it_sample", "widths16", fuzz::ITSampleInput(true, false, 12, {b.bytes}));
}

TEST(DecompressITSample, SplitsOutputIntoBlocksOf32768Bytes) {
    std::vector<u8> sample(80000);
    std::mt19937 rng(1);
    int v = 0;
    for (std::size_t i = 0; i < sample.size(); i += 2) {
        v += static_cast<int>(rng() % 301) - 150;
        sample[i] = static_cast<u8>(v);
        sample[i + 1] = static_cast<u8>(v >> 8);
    }
    const auto blocks = ITSampleEncoder(2, false).encode(sample);
    ASSERT_EQ(blocks.size(), 3u);
    SampleBlock data;
    u32 remaining = 80000;
    u32 offset = 0;
    const u32 expected[][2] = {{47232, 32768}, {14464, 65536}, {0, 80000}};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(DecompressITSample(data, blocks[i], remaining, 2, offset));
        EXPECT_EQ(remaining, expected[i][0]);
        EXPECT_EQ(offset, expected[i][1]);
    }
    EXPECT_EQ(std::memcmp(data.get(), sample.data(), sample.size()), 0);
}

TEST(DecompressITSample, RoundTripsBothSizesAndBothVariants) {
    std::mt19937 rng(7);
    for (u8 bps : {1, 2}) {
        for (bool it215 : {false, true}) {
            // A walk whose step size changes often, so that every width is met.
            std::vector<u8> sample(70001);
            int v = 0;
            int spread = 1;
            for (std::size_t i = 0; i + bps <= sample.size(); i += bps) {
                if (rng() % 64 == 0) spread = 1 << (rng() % 17);
                v += static_cast<int>(rng() % (2 * spread + 1)) - spread;
                sample[i] = static_cast<u8>(v);
                if (bps == 2) sample[i + 1] = static_cast<u8>(v >> 8);
            }
            sample.back() = 0; // the part sample at the end of odd 16-bit data stays 0
            const auto blocks = ITSampleEncoder(bps, it215).encode(sample);
            EXPECT_EQ(decodeAll(blocks, static_cast<u32>(sample.size()), bps, it215), sample)
                << int(bps) << (it215 ? " 2.15" : " 2.14");
        }
    }
}

TEST(DecompressITSample, InvalidWidthIsAReadError) {
    for (auto [bps, code] : {std::pair<u8, u32>{2, 0x10000 | 17}, std::pair<u8, u32>{1, 0x100 | 9},
                             std::pair<u8, u32>{2, 0x10000 | 255}}) {
        BitWriter b;
        b.put(1, bps == 2 ? 17 : 9); // one good sample first
        b.put(code, bps == 2 ? 17 : 9);
        b.put(0, 32);
        SampleBlock data;
        u32 remaining = 100;
        u32 offset = 0;
        EXPECT_FALSE(DecompressITSample(data, b.bytes, remaining, bps, offset)) << code;
        EXPECT_EQ(remaining, 100u);
        EXPECT_EQ(offset, 0u);
    }
}

TEST(DecompressITSample, ABlockCutShortLeavesTheRestZero) {
    std::vector<u8> sample(1000);
    for (std::size_t i = 0; i < sample.size(); ++i) sample[i] = static_cast<u8>(i * i);
    const auto block = ITSampleEncoder(1, false).encodeBlock(sample);
    // The block in a buffer of its own exact size, so that a read past it is caught.
    const std::vector<u8> half(block.begin(), block.begin() + static_cast<long>(block.size() / 2));
    const std::vector<u8> out = decodeAll({half}, 1000, 1);
    std::size_t good = 0;
    while (good < out.size() && out[good] == sample[good]) ++good;
    EXPECT_GT(good, 100u);
    EXPECT_LT(good, 1000u);
    for (std::size_t i = good + 1; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;
}

TEST(DecompressITSample, NothingToDoAndBadArguments) {
    SampleBlock data;
    u32 remaining = 10;
    u32 offset = 0;
    EXPECT_TRUE(DecompressITSample(data, {}, remaining, 1, offset));
    EXPECT_FALSE(data);
    EXPECT_EQ(remaining, 10u);
    const std::vector<u8> block = {1, 2, 3};
    u32 none = 0;
    EXPECT_TRUE(DecompressITSample(data, block, none, 1, offset));
    EXPECT_FALSE(data);
    EXPECT_FALSE(DecompressITSample(data, block, remaining, 3, offset));
}

} // namespace
} // namespace qv2
