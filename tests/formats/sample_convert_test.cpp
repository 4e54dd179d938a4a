// Channel and bit conversion of sample data, and the sign and byte-order flips.
#include <gtest/gtest.h>

#include <cstring>

#include "core/config_state.h"
#include "core/services.h"
#include "core/user_texts.h"
#include "formats/codecs/sample_convert.h"
#include "formats/codecs/sample_flips.h"
#include "support/recording_hooks.h"
#include "support/scripted_prompter.h"

namespace qv2 {
namespace {

// Checks the sample conversions on small blocks whose results can be worked out by hand. blockOf()
// packs typed values into a SampleBlock, a conversion replaces the block and updates the size
// through references, and valuesOf() reads the result back. The caller states the format the data
// has now, and the function converts it to the other one. When a conversion is refused, block and
// size must be as before. The sign and byte-order flips work in place on plain bytes instead.
template <class T>
SampleBlock blockOf(std::initializer_list<T> values) {
    SampleBlock b = NewSampleBlock(values.size() * sizeof(T));
    std::memcpy(b.get(), values.begin(), values.size() * sizeof(T));
    return b;
}

// The size says how much is read, since a block doesn't give its own length here. A part value at
// the end is ignored.
template <class T>
std::vector<T> valuesOf(const SampleBlock& b, u32 size) {
    std::vector<T> out(size / sizeof(T));
    std::memcpy(out.data(), b.get(), out.size() * sizeof(T));
    return out;
}

// A converted block must have 32 zero bytes after its data. They lie beyond the stated size but
// inside the allocation.
void expectZeroGuards(const SampleBlock& b, u32 size) {
    for (u32 i = 0; i < 32; ++i) EXPECT_EQ(b.get()[size + i], 0) << "guard byte " << i;
}

// Adding 128 before dropping the low byte rounds to nearest: 127 gives 0 and 128 gives 1. 32767
// would give 128, which wraps to -128 in a signed byte, so the top is held at 127.
TEST(ConvertSampleBits, SixteenToEightRoundsAndClampsTheTop) {
    SampleBlock b = blockOf<s16>({32767, -32768, 127, 128, 32512, 32513, -129, -128, 0});
    u32 size = 18;
    ASSERT_TRUE(ConvertSampleBits(b, size, 2));
    EXPECT_EQ(size, 9u);
    EXPECT_EQ(valuesOf<s8>(b, size), (std::vector<s8>{127, -128, 0, 1, 127, 127, -1, 0, 0}));
    expectZeroGuards(b, size);
}

// Each byte fills both halves of the result: 1 becomes $0101 = 257 and -128 becomes $8080 =
// -32640. This way 127 reaches 32639, not just 32512.
TEST(ConvertSampleBits, EightToSixteenRepeatsTheByte) {
    SampleBlock b = blockOf<s8>({-1, 127, -128, 0, 1});
    u32 size = 5;
    ASSERT_TRUE(ConvertSampleBits(b, size, 1));
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(valuesOf<s16>(b, size), (std::vector<s16>{-1, 32639, -32640, 0, 257}));
    expectZeroGuards(b, size);
}

// Halving before adding keeps the sum in range: 100 and 101 give 50 + 50 = 100, and two 32767 give
// 16383 * 2 = 32766. The halves round down, so two -1 make -2.
TEST(ConvertSampleChannels, StereoToMonoHalvesEachChannelFirst) {
    SampleBlock b16 = blockOf<s16>({100, 101, -1, -1, 32767, 32767, -32768, -32768});
    u32 size = 16;
    ASSERT_TRUE(ConvertSampleChannels(b16, size, 2, 2));
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(valuesOf<s16>(b16, size), (std::vector<s16>{100, -2, 32766, -32768}));
    expectZeroGuards(b16, size);

    SampleBlock b8 = blockOf<s8>({100, 101, -1, -1, 127, 127, 7});
    size = 7; // a part frame at the end is dropped
    ASSERT_TRUE(ConvertSampleChannels(b8, size, 1, 2));
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(valuesOf<s8>(b8, size), (std::vector<s8>{100, -2, 126}));
}

TEST(ConvertSampleChannels, MonoToStereoDuplicatesEachSample) {
    SampleBlock b = blockOf<s16>({5, -6});
    u32 size = 5; // a part sample at the end is dropped
    ASSERT_TRUE(ConvertSampleChannels(b, size, 2, 1));
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(valuesOf<s16>(b, size), (std::vector<s16>{5, 5, -6, -6}));
    expectZeroGuards(b, size);
}

TEST(SampleConversions, ShowTheBusyCursorAndKeepTheSampleWhenMemoryIsShort) {
    test::ScriptedPrompter prompter;
    test::RecordingHooks hooks;
    // Declared after the prompter and the hooks, so it is destroyed before the objects it points
    // to.
    ScopedServices services(&prompter, &hooks, nullptr);
    Language = 1;
    SetLanguage();
    SampleBlock b = blockOf<s8>({1, 2, 3, 4});
    s8* const before = b.get();
    // A size whose doubled form no block can hold: refused before the data is touched.
    u32 size = 0xC0000000u;
    EXPECT_FALSE(ConvertSampleBits(b, size, 1));
    EXPECT_FALSE(ConvertSampleChannels(b, size, 1, 1));
    EXPECT_EQ(size, 0xC0000000u);
    EXPECT_EQ(b.get(), before);
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, "Out of memory!");
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Stop);
    EXPECT_EQ(prompter.shown[0].caption, "Quorvalind");
    // The busy cursor must be switched off on the failing path too.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"busy(1)", "busy(0)", "busy(1)", "busy(0)"}));
    Language = 0;
    SetLanguage();
    EXPECT_FALSE(ConvertSampleBits(b, size, 1));
    EXPECT_EQ(prompter.shown.back().text, "Mémoire insuffisante !");
}

TEST(SampleConversions, OtherFormatsAndMissingDataChangeNothing) {
    SampleBlock b = blockOf<s8>({1, 2});
    u32 size = 2;
    EXPECT_FALSE(ConvertSampleBits(b, size, 3));
    EXPECT_FALSE(ConvertSampleChannels(b, size, 1, 3));
    EXPECT_EQ(size, 2u);
    SampleBlock none;
    // No data counts as success: there is nothing to convert, and no block is made.
    EXPECT_TRUE(ConvertSampleBits(none, size, 1));
    EXPECT_FALSE(none);
    EXPECT_EQ(size, 2u);
}

TEST(SampleFlips, FlipSignsAndSwapBytes) {
    u8 data[6] = {0x00, 0x7F, 0x80, 0xFF, 0x12, 0x34};
    // Counts are in samples, not bytes.
    FlipSign8(data, 4);
    EXPECT_EQ(std::vector<u8>(data, data + 6), (std::vector<u8>{0x80, 0xFF, 0x00, 0x7F, 0x12, 0x34}));
    // The samples are bytes 1-2 and 3-4. The sign is in the high byte, the second of each pair, so
    // $00 becomes $80 and $12 becomes $92.
    FlipSign16(data + 1, 2); // odd address: the data has no alignment
    EXPECT_EQ(std::vector<u8>(data, data + 6), (std::vector<u8>{0x80, 0xFF, 0x80, 0x7F, 0x92, 0x34}));
    SwapBytes16(data, 3);
    EXPECT_EQ(std::vector<u8>(data, data + 6), (std::vector<u8>{0xFF, 0x80, 0x7F, 0x80, 0x34, 0x92}));
    // A null pointer must be ignored even with a count, and a count of 0 must leave the data
    // alone.
    FlipSign8(nullptr, 10);
    FlipSign16(nullptr, 10);
    SwapBytes16(nullptr, 10);
    FlipSign8(data, 0);
    EXPECT_EQ(data[0], 0xFF);
}

} // namespace
} // namespace qv2
