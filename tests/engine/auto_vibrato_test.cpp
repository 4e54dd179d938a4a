// Auto-vibrato: a cosine of the instrument's depth and rate, riding on the step the commands left for the
// tick and taken off again before the next tick's commands.
#include <gtest/gtest.h>

#include <cmath>

#include "core/song_state.h"
#include "engine/auto_vibrato.h"
#include "engine/pitch.h"
#include "engine/voices.h"

namespace qv2 {
namespace {

double stepOf(const TVoice& v) {
    return static_cast<double>(VoiceStepFixed(v)) / 4294967296.0;
}

class AutoVibratoTest : public ::testing::Test {
protected:
    TVoice& v = TrackVoices[0].Voices[0];
    void SetUp() override {
        Instruments[1].VibratoDepth = 64;
        Instruments[1].VibratoRate = 64; // a period of 256 / 64 = 4 ticks
        v.Instrument = 1;
        v.BaseStep = 1.0;
        SetVoiceStep(v, 1.0);
    }
};

TEST_F(AutoVibratoTest, DepthSixtyFourSwingsOneSemitoneWithAPeriodOf256OverRate) {
    const double expected[] = {std::exp2(1.0 / 12), 1.0, std::exp2(-1.0 / 12), 1.0, std::exp2(1.0 / 12)};
    for (double e : expected) {
        RemoveAutoVibrato(); // tick start
        ApplyAutoVibrato(v, 0, 0);
        EXPECT_NEAR(stepOf(v), e, 1e-9);
    }
}

TEST_F(AutoVibratoTest, RidesOnTheCommandsStepWithoutAccumulating) {
    ApplyAutoVibrato(v, 0, 0);
    RemoveAutoVibrato();
    EXPECT_EQ(VoiceStepFixed(v), u64{1} << 32); // back to the step before the factor
    SetVoiceStep(v, 1.5);                       // a command changed the step for this tick
    ApplyAutoVibrato(v, 0, 0);                  // phase 64: factor 1
    EXPECT_NEAR(stepOf(v), 1.5, 1e-9);
    RemoveAutoVibrato();
    ApplyAutoVibrato(v, 0, 0); // phase 128: a semitone down from the command's step
    EXPECT_NEAR(stepOf(v), 1.5 * std::exp2(-1.0 / 12), 1e-9);
}

TEST_F(AutoVibratoTest, SweepRaisesTheDepthUntilTheKeyIsReleased) {
    Instruments[1].VibratoSweep = 4;
    ApplyAutoVibrato(v, 0, 0);
    EXPECT_EQ(v.AutoVibratoDepth, 64 * 256 / 4);
    for (int i = 0; i < 10; ++i) ApplyAutoVibrato(v, 0, 0);
    EXPECT_EQ(v.AutoVibratoDepth, 64 * 256);
    v.AutoVibratoDepth = 100;
    SetFlag(v, VoiceKeyReleased);
    ApplyAutoVibrato(v, 0, 0);
    EXPECT_EQ(v.AutoVibratoDepth, 100);
}

} // namespace
} // namespace qv2
