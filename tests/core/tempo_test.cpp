// The tempo rule: tick lengths from speed, rows per beat and BPM, halves to even.
#include <gtest/gtest.h>

#include "core/audio_settings.h"
#include "core/song_state.h"
#include "core/tempo.h"

namespace qv2 {
namespace {

// One row of the table: the header values and output rate going in, then the two tick lengths
// expected.
struct TempoCase {
    bool xm;
    u16 speed, lpb, bpm;
    u32 mixFreq;
    u32 tempoValue; // SamplesPerTick44k
    u32 tickFrames; // SamplesPerTick
};

class TempoTest : public ::testing::TestWithParam<TempoCase> {};

// Every input is set before the call, since this fixture does not reset the song and values from
// earlier tests may remain.
TEST_P(TempoTest, HeaderValuesGiveTheTickLength) {
    const TempoCase& c = GetParam();
    ModuleMode = c.xm ? 1 : 0;
    Speed = c.speed;
    LPB = c.lpb;
    BPM = c.bpm;
    MixFreq = c.mixFreq;
    ApplySongTempo();
    EXPECT_EQ(SamplesPerTick44k, c.tempoValue);
    EXPECT_EQ(SamplesPerTick, c.tickFrames);
}

// Native songs use 2646000 / (speed x LPB x BPM), XM songs 110250 / BPM. The result is then scaled
// by the output rate over 44100: 882 x 48000 / 44100 = 960.
INSTANTIATE_TEST_SUITE_P(Table, TempoTest,
                         ::testing::Values(TempoCase{false, 6, 4, 125, 44100, 882, 882},
                                           TempoCase{false, 6, 4, 125, 48000, 882, 960},
                                           TempoCase{true, 3, 7, 125, 44100, 882,
                                                     882}, // XM ignores speed and LPB
                                           // 2646000 / 96 = 27562.5 and 110250 / 4 = 27562.5: halves to even.
                                           TempoCase{false, 6, 4, 4, 44100, 27562, 27562},
                                           TempoCase{true, 6, 4, 300, 44100, 368, 368},  // 367.5
                                           TempoCase{true, 6, 4, 100, 22050, 1102, 551}, // 1102.5
                                           // 5 frames at half the rate is 2.5: rounds to 2.
                                           TempoCase{false, 10, 8, 6615, 22050, 5, 2}));

TEST(TempoRule, ZeroValuesNeverDivideAndTheTickIsAtLeastOneFrame) {
    ModuleMode = 0;
    MixFreq = 44100;
    SamplesPerTick44k = 882;
    SamplesPerTick = 882;
    // Each pass sets one of the three values to zero and leaves the others at their defaults. The
    // tick lengths must then stay as they were.
    for (u16 zero : {0, 1, 2}) {
        Speed = zero == 0 ? 0 : 6;
        LPB = zero == 1 ? 0 : 4;
        BPM = zero == 2 ? 0 : 125;
        ApplySongTempo();
        EXPECT_EQ(SamplesPerTick44k, 882u);
        EXPECT_EQ(SamplesPerTick, 882u);
    }
    SamplesPerTick44k = 0;
    // A tempo value of zero leaves the old tick in place.
    UpdateSamplesPerTick();
    EXPECT_EQ(SamplesPerTick, 882u);
    SamplesPerTick44k = 1;
    MixFreq = 5000;
    // 1 x 5000 / 44100 is about 0.11 and would round to a tick of no frames, so it is raised to 1.
    UpdateSamplesPerTick();
    EXPECT_EQ(SamplesPerTick, 1u);
    // The rule itself answers zero for a BPM of zero, which callers have to treat as no tempo.
    EXPECT_EQ(SongTempoValue(true, 6, 4, 0), 0u);
}

TEST(TempoRule, TempoCommandsRoundTheQuotientOnce) {
    MixFreq = 48000;
    // q = 1102.5: the tempo value rounds to 1102, the tick to 1102.5 * 48000 / 44100 = 1200 exactly;
    // rounding twice would have given round(1102 * 48000 / 44100) = 1199.
    ApplyTempoQuotient(110250.0L / 100);
    EXPECT_EQ(SamplesPerTick44k, 1102u);
    EXPECT_EQ(SamplesPerTick, 1200u);
    // A quotient of zero is ignored, so the values from the call above remain.
    ApplyTempoQuotient(0);
    EXPECT_EQ(SamplesPerTick44k, 1102u);
}

TEST(TempoRule, BpmHintIsTheExactTempoWithAPoint) {
    Speed = 6;
    LPB = 4;
    SamplesPerTick44k = 882;
    // The exact tempo is worked back from the tick: 2646000 / (6 x 4 x 882) = 125. One frame less
    // gives 110250 / 881, slightly faster.
    EXPECT_EQ(BpmHintText(ExactSongBpm()), "125.0000 BPM");
    SamplesPerTick44k = 881;
    EXPECT_EQ(BpmHintText(ExactSongBpm()), "125.1419 BPM"); // 125.14188...
    EXPECT_EQ(BpmHintText(1234.56789L), "1,234.5680 BPM");  // 7 significant digits, then 4 decimals
    SamplesPerTick44k = 0;
    // Without a tempo value the hint shows zero and nothing is divided by it.
    EXPECT_EQ(BpmHintText(ExactSongBpm()), "0.0000 BPM");
}

} // namespace
} // namespace qv2
