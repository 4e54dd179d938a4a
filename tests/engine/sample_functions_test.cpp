// The sample functions: Normalize, Reverse and Fade in place on a selection; Resample and Delay replacing the
// sample's data after asking the user.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/song_blocks.h"
#include "core/user_texts.h"
#include "engine/sample_fx/sample_functions.h"
#include "engine_fixture.h"

namespace qv2 {
namespace {

// Checks the sample menu's functions against exact sample values. Each test banks sample 1 with
// make(), runs a function through its entry in SampleFunctions with call(), and reads the bank
// back with values(). Normalize, Reverse and Fade change the data in place. Resample and Delay
// first take an answer queued in prompter, so the answer has to be pushed before the call. The
// state shared by all steps is SampleData[1] and SampleHeaders[1], which make() replaces together.
class SampleFunctionsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterSampleFunctions();
    }
    // Bank sample 1 with these values (interleaved when stereo).
    template <typename T>
    static void make(const std::vector<T>& values, u8 channels, u32 rate = 44100) {
        // Size is in bytes and counts both channels. Four s16 values in stereo give Size 8,
        // BytesPerFrame 4 and Frames 2.
        const auto size = static_cast<u32>(values.size() * sizeof(T));
        s8* data = AllocSampleData(size);
        std::memcpy(data, values.data(), size);
        // The new block is swapped in before the old one is freed, so SampleData[1] never points
        // at freed memory.
        FreeSampleData(SampleData[1].exchange(data));
        TSampleHeader& h = SampleHeaders[1];
        // Starting from a fresh header clears loop points and rate left by an earlier make(); a
        // test that needs a loop sets it afterwards.
        h = TSampleHeader{};
        h.Size = size;
        h.Rate = rate;
        h.BytesPerSample = sizeof(T);
        h.Channels = channels;
        h.BytesPerFrame = static_cast<u8>(sizeof(T) * channels);
        h.Frames = size / h.BytesPerFrame;
    }
    template <typename T>
    static std::vector<T> values() {
        // Size is read from the header on each call, so the result follows a function that changed
        // the sample's length. T must match the sample's format, since the bytes are only copied.
        const TSampleHeader& h = SampleHeaders[1];
        std::vector<T> v(h.Size / sizeof(T));
        std::memcpy(v.data(), SampleData[1].load(), h.Size);
        return v;
    }
    // Calls function `tag` of group 0 on the selection (or the whole sample), as the sample menu does.
    static void call(u32 tag, u32 selStart = 0, u32 selEnd = 0xFFFFFFFF) {
        // The data pointer is loaded at call time because Resample and Delay replace the block.
        // The default selEnd lies past the end of these samples and relies on the function to
        // lower it.
        const TSampleHeader& h = SampleHeaders[1];
        SampleFunctions[tag].Proc(tag, 1, 1, SampleData[1].load(), h.Size, selStart, selEnd, h.BytesPerSample,
                                  h.Channels);
    }
};

TEST_F(SampleFunctionsTest, NormalizeScalesToFullScaleUnlessItIsThereAlready) {
    make<s8>({64, -64, 32, 0}, 1);
    call(SampleNormalize);
    EXPECT_EQ(values<s8>(), (std::vector<s8>{127, -127, 64, 0})); // x 1.984375, halves to even
    // The peak is taken by magnitude: -128 already is full scale for 8 bits, and a gain of 127 /
    // 128 would make the sample quieter.
    make<s8>({10, -128, 5}, 1);
    call(SampleNormalize);
    EXPECT_EQ(values<s8>(), (std::vector<s8>{10, -128, 5}));
    make<s16>({1000, -32768}, 1);
    call(SampleNormalize);
    EXPECT_EQ(values<s16>(), (std::vector<s16>{1000, -32768}));
    // Silence has a peak of 0, for which no gain exists, so the data must come back unchanged.
    make<s16>({0, 0}, 1);
    call(SampleNormalize);
    EXPECT_EQ(values<s16>(), (std::vector<s16>{0, 0}));
    make<s16>({100, -200, 300, 50}, 2);
    // The selection counts frames and its end is exclusive. The peak 200 gives the gain 32767 /
    // 200 = 163.835; 100 becomes 16383.5, which rounds to the even 16384.
    call(SampleNormalize, 0, 1); // the first frame's two values only, one peak for both channels
    EXPECT_EQ(values<s16>(), (std::vector<s16>{16384, -32767, 300, 50}));
}

TEST_F(SampleFunctionsTest, ReverseSwapsWholeFrames) {
    make<s16>({1, 2, 3, 4, 5}, 1);
    call(SampleReverse);
    EXPECT_EQ(values<s16>(), (std::vector<s16>{5, 4, 3, 2, 1}));
    make<s8>({1, -1, 2, -2, 3, -3, 4, -4}, 2);
    // Frames 1 to 3 trade places while frame 0 stays, and each left and right pair keeps its
    // order, so the channels are not exchanged.
    call(SampleReverse, 1, 100); // the selection's end lowered to the sample's
    EXPECT_EQ(values<s8>(), (std::vector<s8>{1, -1, 4, -4, 3, -3, 2, -2}));
}

TEST_F(SampleFunctionsTest, FadesStepTheGainPerFrame) {
    make<s16>({1000, 1000, 1000, 1000}, 1);
    call(SampleFadeOut);
    // The gain for frame i of n is (n - i) / n: it starts at 1 and ends at 1 / n, here 250 of
    // 1000, not at 0.
    EXPECT_EQ(values<s16>(), (std::vector<s16>{1000, 750, 500, 250}));
    make<s16>({1000, -1000, 1000, -1000, 1000, -1000, 1000, -1000}, 2);
    call(SampleFadeIn);
    // Fading in uses i / n, so the first frame is silent and the last stays one step below full
    // gain. Both channels of a frame share one gain.
    EXPECT_EQ(values<s16>(), (std::vector<s16>{0, 0, 250, -250, 500, -500, 750, -750}));
}

TEST_F(SampleFunctionsTest, ALongFadeNeverGoesAboveFullScale) {
    // 3000000 times 32767 is about 9.8e10, far beyond 32 bits, so a gain worked out in too narrow
    // a type would show up here.
    constexpr u32 frames = 3000000;
    make<s16>(std::vector<s16>(frames, 32767), 1);
    call(SampleFadeOut);
    std::vector<s16> v = values<s16>();
    EXPECT_EQ(v.front(), 32767);
    EXPECT_EQ(v.back(), 0); // 32767 / 3000000 rounds to 0
    // Read backwards, a falling curve must be sorted ascending; a single wrapped or overshooting
    // value breaks the order.
    EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend()));
    make<s16>(std::vector<s16>(frames, -32768), 1);
    call(SampleFadeIn);
    v = values<s16>();
    EXPECT_EQ(v.front(), 0);
    EXPECT_EQ(v.back(), -32768 + 0); // gain (n - 1) / n: -32767.99 rounds to -32768, never wraps
    EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend()));
}

// Calls Proc directly, as call() takes the form from the header and could not pass a wrong one.
// Tried are sample widths of 0 and 3 bytes, a channel count of 0 and a null data pointer.
TEST_F(SampleFunctionsTest, DataOfAnotherFormIsLeftAlone) {
    make<s16>({100, 200}, 1);
    s8* data = SampleData[1].load();
    for (u32 bytes : {0u, 3u})
        for (u32 tag : {0u, 1u, 2u, 3u}) SampleFunctions[tag].Proc(tag, 1, 1, data, 4, 0, 2, bytes, 1);
    SampleFunctions[0].Proc(0, 1, 1, data, 4, 0, 2, 2, 0);
    SampleFunctions[1].Proc(1, 1, 1, nullptr, 4, 0, 2, 2, 1);
    EXPECT_EQ(values<s16>(), (std::vector<s16>{100, 200}));
}

TEST_F(SampleFunctionsTest, ResampleDownAveragesAndMovesTheLoop) {
    std::vector<s16> v(1000);
    // The values stay within 16 bits, and the i % 3 term makes some pair sums odd, so that
    // truncation matters. The first pair, -15000 and -14969, averages to -14984.5 and must give
    // -14984.
    for (int i = 0; i < 1000; ++i) v[i] = static_cast<s16>(i * 30 - 15000 + (i % 3));
    make<s16>(v, 1);
    SampleHeaders[1].LoopStart = 100;
    SampleHeaders[1].LoopEnd = 500;
    prompter.texts.push_back("22050");
    call(SampleResample);
    const TSampleHeader& h = SampleHeaders[1];
    // Half the rate gives 1000 / 2 = 500 frames, plus one closing frame. The loop points are
    // halved along with the data.
    EXPECT_EQ(val(h.Frames), 501u);
    EXPECT_EQ(val(h.Size), 1002u);
    EXPECT_EQ(val(h.Rate), 22050u);
    EXPECT_EQ(val(h.LoopStart), 50u);
    EXPECT_EQ(val(h.LoopEnd), 250u);
    const std::vector<s16> out = values<s16>();
    for (int j = 0; j < 500; ++j) EXPECT_EQ(out[j], (v[2 * j] + v[2 * j + 1]) / 2) << j; // truncated averages
    EXPECT_EQ(out[500], 0); // past the data: silence
    EXPECT_EQ(prompter.asked.back(), "Rééchantilloner: Entrez la nouvelle fréquence :");
}

TEST_F(SampleFunctionsTest, ResampleUpInterpolates) {
    make<s16>({0, 1000}, 1, 5000);
    prompter.texts.push_back("10000");
    call(SampleResample);
    // Two frames at twice the rate give 2 * 2 + 1 = 5. The last source value is interpolated
    // towards silence, hence 500 and then 0 after the 1000.
    EXPECT_EQ(values<s16>(), (std::vector<s16>{0, 500, 1000, 500, 0}));
}

TEST_F(SampleFunctionsTest, ResampleRatesAreLimited) {
    struct Case {
        u32 rate;
        std::optional<std::string> answer;
        u32 expected;
    };
    // Answers are held between 5000 and 96000, and the 4000 Hz sample reaches only 64000, 16 times
    // its own rate. A cancel, a text that is no number, and the present rate between spaces all
    // leave the sample as it was.
    const Case cases[] = {{44100, "1000", 5000},      {8000, "200000", 96000}, {4000, "96000", 64000},
                          {4000, std::nullopt, 4000}, {4000, "fast", 4000},    {8000, " 8000 ", 8000}};
    for (const Case& c : cases) {
        make<s8>({1, 2, 3, 4}, 1, c.rate);
        // Comparing the pointer catches a needless replacement even when the new block would hold
        // the same bytes.
        const s8* before = SampleData[1].load();
        prompter.texts.push_back(c.answer);
        call(SampleResample);
        EXPECT_EQ(val(SampleHeaders[1].Rate), c.expected) << c.rate << " " << c.answer.value_or("cancel");
        if (c.expected == c.rate) {
            EXPECT_EQ(SampleData[1].load(), before); // nothing replaced
        }
    }
}

TEST_F(SampleFunctionsTest, DelayMovesOneChannelLater) {
    std::vector<s16> v(2000);
    for (int i = 0; i < 1000; ++i) {
        v[2 * i] = static_cast<s16>(i + 1);
        v[2 * i + 1] = static_cast<s16>(-i - 1);
    }
    make<s16>(v, 2);
    SampleHeaders[1].LoopEnd = 900;
    // The second member picks the channel to delay; 1 moves the right one. The sample grows by 441
    // frames so that nothing of that channel is cut off.
    prompter.delays.push_back(DelayAnswer{"441", 1});
    call(SampleDelay);
    ASSERT_EQ(val(SampleHeaders[1].Frames), 1441u);
    EXPECT_EQ(val(SampleHeaders[1].Size), 1441u * 4);
    EXPECT_EQ(val(SampleHeaders[1].LoopEnd), 900u);
    const std::vector<s16> out = values<s16>();
    for (int i = 0; i < 1441; ++i) {
        // The left channel stays in place and is padded with silence from frame 1000, while the
        // right starts after 441 silent frames. The loop end stays at 900.
        EXPECT_EQ(out[2 * i], i < 1000 ? i + 1 : 0) << i;
        EXPECT_EQ(out[2 * i + 1], i < 441 ? 0 : -(i - 441) - 1) << i;
    }
    ASSERT_EQ(prompter.delayDialogs.size(), 1u);
    EXPECT_EQ(prompter.delayDialogs[0].initial, "441");
    EXPECT_EQ(prompter.delayDialogs[0].caption, "Délai");
}

TEST_F(SampleFunctionsTest, DelayDoesNothingWithoutAValidAnswerOrOnMono) {
    const std::optional<DelayAnswer> answers[] = {std::nullopt, DelayAnswer{"0", 0}, DelayAnswer{"x", 1},
                                                  DelayAnswer{"-5", 0}};
    for (const auto& a : answers) {
        make<s8>({1, 2, 3, 4}, 2);
        prompter.delays.push_back(a);
        call(SampleDelay);
        EXPECT_EQ(val(SampleHeaders[1].Frames), 2u);
    }
    make<s8>({1, 2, 3, 4}, 1);
    const std::size_t shown = prompter.delayDialogs.size();
    // The arguments claim two channels but the header says one; the header decides, before a
    // dialog is shown.
    SampleFunctions[SampleDelay].Proc(SampleDelay, 1, 1, SampleData[1].load(), 4, 0, 4, 1, 2); // told stereo
    EXPECT_EQ(val(SampleHeaders[1].Frames), 4u);
    EXPECT_EQ(prompter.delayDialogs.size(), shown); // not even asked
    make<s8>({1, 2}, 2);
    prompter.delays.push_back(DelayAnswer{"50000", 0});
    call(SampleDelay);
    // A delay of 50000 frames is lowered to 44100, added to the single frame the sample had.
    EXPECT_EQ(val(SampleHeaders[1].Frames), 1u + 44100u);
}

} // namespace
} // namespace qv2
