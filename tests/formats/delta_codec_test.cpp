// Delta coding: the stored forms of mono and stereo data, wrap-around, and round trips of every format.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "formats/codecs/delta_codec.h"

namespace qv2 {
namespace {

// Takes ints so that signed samples and raw bytes can both be written: the cast keeps the low 8
// bits, so -3 becomes 253 and 0xE8 stays 232.
std::vector<u8> bytesOf(std::initializer_list<int> values) {
    std::vector<u8> out;
    for (int v : values) out.push_back(static_cast<u8>(v));
    return out;
}

// Relies on the decoded sample being as long as the coded one: it copies coded.size() bytes from
// the start of the block, leaving out the guards around it.
std::vector<u8> decoded(const std::vector<u8>& coded, u8 bps, u8 channels) {
    SampleBlock b = DeltaDecodeSample(coded, bps, channels);
    const u8* p = reinterpret_cast<const u8*>(b.get());
    return {p, p + coded.size()};
}

// Both columns are used in both directions: `plain` must encode to `coded`, and `coded` must
// decode back to `plain`.
struct DeltaCase {
    const char* what;
    u8 bps, channels;
    std::vector<u8> plain, coded;
};

TEST(DeltaCodec, StoredFormsOfTheDocumentedCases) {
    // In the wrapping case -128 - 127 is -255, whose low 8 bits are 1. Stereo input is interleaved
    // but stored with the left values first: frames (10, 20), (12, 25) have left deltas 10, 2 and
    // right deltas 20, 5, and the right ones are stored less the left ones, as 10, 3.
    const DeltaCase cases[] = {
        {"mono 8-bit", 1, 1, bytesOf({10, 12, 9}), bytesOf({10, 2, -3})},
        {"a delta that wraps", 1, 1, bytesOf({127, -128}), bytesOf({127, 1})},
        {"stereo 8-bit, planar", 1, 2, bytesOf({10, 20, 12, 25}), bytesOf({10, 2, 10, 3})},
        // 16-bit little-endian: 1000, -1000 -> 1000, -2000
        {"mono 16-bit", 2, 1, bytesOf({0xE8, 0x03, 0x18, 0xFC}), bytesOf({0xE8, 0x03, 0x30, 0xF8})},
        // frames (1, 3), (2, 7): left deltas 1, 1; right deltas 3, 4 less the left: 2, 3
        {"stereo 16-bit", 2, 2, bytesOf({1, 0, 3, 0, 2, 0, 7, 0}), bytesOf({1, 0, 1, 0, 2, 0, 3, 0})},
        // A trailing part frame is not coded, and decodes to 0.
        {"odd 16-bit size", 2, 1, bytesOf({5, 0, 9}), bytesOf({5, 0, 0})},
    };
    for (const DeltaCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto plain = c.plain;
        const std::vector<u8> coded = DeltaEncodeSample(reinterpret_cast<const s8*>(plain.data()),
                                                        static_cast<u32>(plain.size()), c.bps, c.channels);
        EXPECT_EQ(coded, c.coded);
        std::vector<u8> expect = c.plain;
        // Three bytes hold one 16-bit sample and a lone byte, the 9, which is lost in coding; this
        // is the one case that does not come back whole.
        if (std::string_view(c.what) == "odd 16-bit size") expect.back() = 0;
        EXPECT_EQ(decoded(c.coded, c.bps, c.channels), expect);
    }
}

TEST(DeltaCodec, RoundTripsRandomDataOfEveryFormatAndSize) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(5);
    for (u8 bps : {1, 2}) {
        for (u8 ch : {1, 2}) {
            const u32 frameBytes = bps * ch;
            for (u32 frames : {0u, 1u, 2u, 7u, 1000u}) {
                std::vector<u8> plain(frames * frameBytes);
                for (auto& b : plain) b = static_cast<u8>(rng());
                const auto coded = DeltaEncodeSample(reinterpret_cast<const s8*>(plain.data()),
                                                     static_cast<u32>(plain.size()), bps, ch);
                // Must hold before decoding, because decoded() takes the length of its result from
                // the coded data.
                ASSERT_EQ(coded.size(), plain.size());
                EXPECT_EQ(decoded(coded, bps, ch), plain) << int(bps) << "x" << int(ch) << " " << frames;
            }
        }
    }
}

TEST(DeltaCodec, DecodedBlockHasZeroGuardsAndOtherFormatsGiveZeros) {
    const std::vector<u8> coded(10, 3);
    SampleBlock b = DeltaDecodeSample(coded, 1, 1);
    // The 10 samples fill indexes 0 to 9, so the guards checked are -32 to -1 before them and 10
    // to 41 after them.
    for (int i = 1; i <= 32; ++i) {
        EXPECT_EQ(b.get()[-i], 0);
        EXPECT_EQ(b.get()[9 + i], 0);
    }
    // Three bytes per sample, no channels and no bytes per sample are all unsupported. Either
    // direction then gives zeros of the input's length, so a caller still gets a buffer of the
    // size it expects.
    for (auto [bps, ch] : {std::pair{3, 1}, std::pair{1, 0}, std::pair{0, 2}}) {
        EXPECT_EQ(decoded(coded, static_cast<u8>(bps), static_cast<u8>(ch)), std::vector<u8>(10, 0));
        const std::vector<u8> plain(10, 1);
        EXPECT_EQ(DeltaEncodeSample(reinterpret_cast<const s8*>(plain.data()), 10, static_cast<u8>(bps),
                                    static_cast<u8>(ch)),
                  std::vector<u8>(10, 0));
    }
    EXPECT_TRUE(DeltaDecodeSample({}, 1, 1)) << "an empty sample still has a block";
}

} // namespace
} // namespace qv2
