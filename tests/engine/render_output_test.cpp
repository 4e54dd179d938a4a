// The master buffer to the output format: shifts, rounding and clamps of every format, the clip count, and
// the whole path's level at a known amplification.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/mix/mix_kernel_set.h"
#include "engine/output_convert.h"
#include "engine_fixture.h"

namespace qv2 {
namespace {

// Checks the conversion from interleaved 32-bit master values to device samples in two ways. The
// ConvertOutput tests feed hand-made values through convert16 or straight into the converter, then
// compare samples and clips. The fixture tests instead play one note through the whole engine, so
// they also depend on track volume, panning and amplification. For 16-bit stereo the right shift
// is 12 minus the amplification. The kernel set and ClipCount are shared state, set up again where
// a test relies on them.
std::vector<s32> convert16(const std::vector<s32>& master, const OutputFormat& f, u32* clips = nullptr) {
    const u32 frames = static_cast<u32>(master.size() / 2);
    std::vector<u8> out(frames * f.channels * 2u);
    const u32 c = ConvertOutput(master.data(), frames, out.data(), f);
    if (clips != nullptr) *clips = c;
    std::vector<s32> values(out.size() / 2);
    for (std::size_t i = 0; i < values.size(); ++i) {
        s16 v = 0;
        std::memcpy(&v, out.data() + 2 * i, 2);
        values[i] = v;
    }
    return values;
}

// Amplification 4 gives a shift of 8. 32704 is one above the playing limit, so it clips to 32703,
// and INT32_MIN shifts to -8388608 and clips to -32768. The leftover 200/256 of the last value is
// simply dropped.
TEST(ConvertOutput, SixteenBitStereoWhilePlayingClampsBelowFullScaleWithoutRounding) {
    const OutputFormat f{2, 2, 4, false};
    u32 clips = 0;
    const auto out = convert16({(32703 << 8) + 255, 32704 << 8, INT32_MIN, (5 << 8) + 200}, f, &clips);
    EXPECT_EQ(out, (std::vector<s32>{32703, 32703, -32768, 5}));
    EXPECT_EQ(clips, 2u);
}

TEST(ConvertOutput, SixteenBitStereoExportRoundsHalfUpAndReachesFullScale) {
    const OutputFormat f{2, 2, 4, true};
    // Rounding adds the highest bit shifted out. -1408 is -5.5 after the shift: it floors to -6,
    // bit 7 is set, and the result is -5, so negative halves also go up.
    const auto out = convert16({(5 << 8) + 128, (5 << 8) + 127, -(5 << 8) - 128, (32767 << 8) + 100}, f);
    EXPECT_EQ(out, (std::vector<s32>{6, 5, -5, 32767}));
    const OutputFormat noShift{2, 2, 12, true}; // shift 0: nothing shifted out, nothing added
    EXPECT_EQ(convert16({1234, -1234}, noShift), (std::vector<s32>{1234, -1234}));
}

// Long buffers go eight or sixteen values a step (by kernel set), with the rest one by one: every value,
// wherever it sits, follows the one rule, at every amplification, playing and exporting, and the clips are
// counted once each.
TEST(ConvertOutput, SixteenBitStereoLongBuffersFollowTheRuleAtEveryPosition) {
    std::vector<s32> master(2 * 203);
    u32 seed = 99;
    const s32 edges[] = {INT32_MIN, INT32_MAX, -1, 0, 1, 32767 << 12, -(32768 << 12), 0x7FF800};
    // Every third value is an edge. Three shares no factor with 8 or 16, so the edges drift across
    // all positions of a vector step; the varying shift gives the other values magnitudes from
    // tiny to clipping.
    for (std::size_t i = 0; i < master.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        master[i] = i % 3 == 0 ? edges[(i / 3) % std::size(edges)] : static_cast<s32>(seed) >> (seed % 16);
    }
    for (const MixKernelSet set : {MixKernelSet::Baseline, MixKernelSet::Avx2}) {
        if (!MixKernelSetAvailable(set)) continue;
        SelectMixKernelSet(set);
        for (bool exporting : {false, true}) {
            for (u8 amp = 0; amp <= 12; ++amp) {
                const int shift = 12 - amp;
                const s32 hi = exporting ? 32767 : 32703;
                std::vector<s32> expected;
                u32 expectedClips = 0;
                for (s32 m : master) {
                    s64 v = s64{m} >> shift;
                    // At shift 0 there is no bit below the result, and shifting by -1 would be
                    // undefined.
                    if (exporting && shift > 0) v += (m >> (shift - 1)) & 1;
                    // The clip is judged after rounding, so an export value rounded up from 32767
                    // to 32768 counts.
                    expectedClips += v < -32768 || v > hi;
                    expected.push_back(static_cast<s32>(std::clamp<s64>(v, -32768, hi)));
                }
                // These give 406, 16, 10, 8 and 6 values: long runs with a rest, exact steps of
                // sixteen and eight, and a rest with no full step before it.
                for (u32 frames : {203u, 8u, 5u, 4u, 3u}) {
                    const std::vector<s32> part(master.begin(), master.begin() + 2 * frames);
                    u32 clips = 0;
                    const auto out = convert16(part, {2, 2, amp, exporting}, &clips);
                    ASSERT_EQ(out, std::vector<s32>(expected.begin(), expected.begin() + 2 * frames))
                        << "amplification " << +amp << " exporting " << exporting << " frames " << frames
                        << " AVX2 " << (set == MixKernelSet::Avx2);
                    // expectedClips covers the whole master, so it only fits the full length.
                    if (frames == 203) {
                        EXPECT_EQ(clips, expectedClips);
                    }
                }
            }
        }
    }
    // The selection outlives this test, so it is put back to the baseline for whatever runs next.
    SelectMixKernelSet(MixKernelSet::Baseline);
}

// 40000 and -40000 become 32767 and -32768 before they are averaged, and -1 >> 1 stays -1;
// averaging first would give 0 and hide both clips. The second frame is (300 + 101) >> 1 = 200.
TEST(ConvertOutput, SixteenBitMonoClampsEachChannelFirst) {
    u32 clips = 0;
    EXPECT_EQ(convert16({40000 << 8, -40000 * 256, 300 << 8, 101 << 8}, {2, 1, 4, false}, &clips),
              (std::vector<s32>{-1, 200}));
    EXPECT_EQ(clips, 2u);
}

// 8-bit output at amplification 4 shifts by 16, clamps to -128..127 and adds 0x80, because the
// samples are unsigned with silence at 0x80. Here 200 and -300 are the two clips.
TEST(ConvertOutput, EightBitAndThirtyTwoBit) {
    const std::vector<s32> master{0, 100 << 16, 200 << 16, -(300 << 16)};
    std::vector<u8> out(4);
    EXPECT_EQ(ConvertOutput(master.data(), 2, out.data(), {1, 2, 4, false}), 2u);
    EXPECT_EQ(out, (std::vector<u8>{0x80, 100 + 0x80, 0xFF, 0x00}));
    out.assign(2, 0);
    ConvertOutput(master.data(), 2, out.data(), {1, 1, 4, false});
    EXPECT_EQ(out, (std::vector<u8>{50 + 0x80, ((127 - 128) >> 1) + 0x80}));

    // 32-bit stereo passes the master through unshifted, even at amplification 4.
    std::vector<s32> wide(4);
    ConvertOutput(master.data(), 2, reinterpret_cast<u8*>(wide.data()), {4, 2, 4, false});
    EXPECT_EQ(wide, master);
    // Mono averages without clamping: 200 and -300 give -50, where clamped 8-bit channels gave -1.
    // Two mono frames overwrite only the first two values.
    ConvertOutput(master.data(), 2, reinterpret_cast<u8*>(wide.data()), {4, 1, 4, false});
    EXPECT_EQ(wide[0], 50 << 16);
    EXPECT_EQ(wide[1], -(50 << 16));
}

// The count saturates: 400 wrapped to a byte would read 144.
TEST(ConvertOutput, ClipCountStopsAt255) {
    ClipCount.store(0);
    AddClipCount(200);
    AddClipCount(200);
    EXPECT_EQ(ClipCount.load(), 255);
}

// One note at full track volume on instrument 1. Each test makes sample 0 itself and must do so
// before Play.
class OutputLevelTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenOutput(1000);
        MakeInstrument(1, 0);
        TrackSettings[0].Volume = 65535;
        Note(0, 0, 0, 49, 1);
    }
};

// Frame 100 lies well past the note's attack, so the level is steady. Output is interleaved, so
// the two indices are its left and right samples.
TEST_F(OutputLevelTest, FullVolumeAtCentreWithAmplificationFourReachesHalfScale) {
    MakeLoopedSample(0, 32767);
    Amplification = 4;
    Play(PlaySong);
    const auto out = Render16(200);
    EXPECT_EQ(out[2 * 100], 16383);
    EXPECT_EQ(out[2 * 100 + 1], 16383);
    EXPECT_EQ(ClipCount.load(), 0);
}

// Amplification 6 shifts two bits less than 4, so the wave reaches about four times half scale and
// both halves clip. Only the positive limit depends on the play mode.
TEST_F(OutputLevelTest, FullScaleSquareClampsAt32703WhilePlayingAnd32767InExport) {
    std::vector<s16> square(64);
    for (std::size_t i = 0; i < square.size(); ++i) square[i] = i < 32 ? 32767 : -32768;
    MakeSample(0, square, 44100, LoopForward, 0, 64);
    Amplification = 6;
    for (u8 mode : {PlaySong, PlayExport}) {
        StopPlay();
        Play(mode);
        const auto out = Render16(2000);
        EXPECT_EQ(*std::max_element(out.begin(), out.end()), mode == PlayExport ? 32767 : 32703);
        EXPECT_EQ(*std::min_element(out.begin(), out.end()), -32768);
        EXPECT_GT(ClipCount.load(), 0);
    }
}

} // namespace
} // namespace qv2
