// The per-tick advance of fade-out and envelope positions: sustain, release, loop, the end of a silent
// envelope, and where the fade-out starts in each mode.
#include <gtest/gtest.h>

#include "core/song_ops.h"
#include "core/song_state.h"
#include "engine/envelope_step.h"
#include "engine/voices.h"

namespace qv2 {
namespace {

class EnvelopeStepTest : public ::testing::Test {
protected:
    s8 dummy[4] = {};
    TVoice v{};
    void SetUp() override {
        v.Instrument = 1;
        v.Data = dummy;
        v.FadeVolume = 0x8000;
    }
    static void volumeEnvelope(u8 flags, std::initializer_list<TEnvelopePoint> points, u8 sustain = 0,
                               u8 loopStart = 0, u8 loopEnd = 0) {
        TEnvelope& e = InstrumentEnvelopes[1][EnvVolume];
        e.Flags = flags;
        e.PointCount = static_cast<u8>(points.size());
        e.SustainPoint = sustain;
        e.LoopStart = loopStart;
        e.LoopEnd = loopEnd;
        int k = 0;
        for (const TEnvelopePoint& p : points) e.Points[k++] = p;
        BuildEnvelopeTables(1, EnvTablesVolume);
    }
    std::vector<int> positions(int ticks) {
        std::vector<int> p;
        for (int i = 0; i < ticks; ++i) {
            AdvanceVoiceEnvelopes(v);
            p.push_back(v.VolumeEnvPos);
        }
        return p;
    }
};

TEST_F(EnvelopeStepTest, FadeOutStopsTheVoiceOnlyBelowZero) {
    SetFlag(v, VoiceFading);
    v.FadeOutSpeed = 0x4000;
    AdvanceVoiceEnvelopes(v);
    AdvanceVoiceEnvelopes(v);
    EXPECT_EQ(v.FadeVolume, 0);
    EXPECT_NE(static_cast<s8*>(v.Data), nullptr);
    AdvanceVoiceEnvelopes(v);
    EXPECT_EQ(static_cast<s8*>(v.Data), nullptr);
}

TEST_F(EnvelopeStepTest, SustainHoldsUntilReleaseThenRunsToTheEnd) {
    volumeEnvelope(EnvOn | EnvSustain, {{0, 64}, {2, 40}, {4, 20}}, 1);
    EXPECT_EQ(positions(4), (std::vector<int>{1, 2, 2, 2}));
    SetFlag(v, VoiceKeyReleased);
    EXPECT_EQ(positions(3), (std::vector<int>{4, 4, 4})); // the release step and the tick's own
    EXPECT_TRUE(HasFlag(v, VoiceFading));                 // native: the fade-out starts at the envelope's end
}

TEST_F(EnvelopeStepTest, XMModeStartsNoFadeOutAtTheEnd) {
    ModuleMode = 1;
    volumeEnvelope(EnvOn, {{0, 64}, {2, 40}});
    positions(4);
    EXPECT_FALSE(HasFlag(v, VoiceFading));
    ModuleMode = 0;
}

TEST_F(EnvelopeStepTest, LoopRepeatsWhileTheKeyIsHeld) {
    volumeEnvelope(EnvOn | EnvLoop, {{0, 64}, {2, 40}, {4, 60}, {6, 10}}, 0, 1, 2);
    // At the loop end the position goes back to the loop start and on by the tick's step.
    EXPECT_EQ(positions(7), (std::vector<int>{1, 2, 3, 4, 3, 4, 3}));
}

TEST_F(EnvelopeStepTest, ASilentEndStopsTheVoiceOnceItsGainsAreSilent) {
    volumeEnvelope(EnvOn, {{0, 64}, {1, 0}});
    v.GainLeft = 3;
    positions(3);
    EXPECT_NE(static_cast<s8*>(v.Data), nullptr);
    v.GainLeft = 0;
    positions(1);
    EXPECT_EQ(static_cast<s8*>(v.Data), nullptr);
}

TEST_F(EnvelopeStepTest, PositionsBeyondTheTablesAreSafe) {
    volumeEnvelope(EnvOn, {{0, 64}, {1000, 0}}); // a point beyond the 324-tick table
    v.VolumeEnvPos = 60000;
    v.GainLeft = 0;
    positions(2);
    EXPECT_EQ(v.VolumeEnvPos, 60000);
}

} // namespace
} // namespace qv2
