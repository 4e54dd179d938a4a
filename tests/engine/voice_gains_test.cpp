// Pan law, gains with over-unity volumes, polarity, and the ramp rules of the voice mixer's per-tick work.
#include <gtest/gtest.h>

#include "engine/voice_gains.h"
#include "engine/voices.h"

namespace qv2 {
namespace {

// The __extension__ prefix keeps GCC and Clang from warning about this non-standard type in
// pedantic builds.
__extension__ using Wide = __int128; // a reference wider than the 64-bit products it checks

// An envelope of -1 means none: the result is then panning - 1 with 0 kept at 0, so 128 lands on
// 127, the middle of 0 to 254. With an envelope, 32 leaves the panning alone and the extremes
// swing it fully to one side.
TEST(PanValue, CentreSidesAndEnvelope) {
    struct Case {
        int panning, env, expected;
    } cases[] = {
        {128, -1, 127}, {255, -1, 254}, {1, -1, 0},     {0, -1, 0},     // plain panning
        {128, 64, 254}, {128, 0, 0},    {128, 32, 127}, {200, 64, 254}, // the envelope's top, bottom, centre
        {64, 48, 95},                                                   // 64 + ((16 * 64) >> 5)
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanValue(c.panning, c.env), c.expected) << c.panning << "," << c.env;
}

// The law is linear: right takes pan / 254 of the volume and left the rest, so the centre gives
// 32767 on both sides. 0x8000 is unity for the fourth argument.
TEST(TargetGains, PanLaw) {
    EXPECT_EQ(TargetGains(65535, 127, -1, 0x8000, 0).left, 65535 * 127 / 254);
    EXPECT_EQ(TargetGains(65535, 127, -1, 0x8000, 0).right, 65535 * 127 / 254);
    EXPECT_EQ(TargetGains(65535, 254, -1, 0x8000, 0).left, 0);
    EXPECT_EQ(TargetGains(65535, 0, -1, 0x8000, 0).right, 0);
    EXPECT_EQ(TargetGains(65535, 127, 16384, 0x8000, 0).left, 65535 * 127 / 254); // full envelope: the same
}

// Over-unity volumes: XM volume 128, slot volume 255, tremolo $FFFF, track 65535. Reference in 128 bits.
TEST(TargetGains, OverUnityVolumesKeepEveryBit) {
    struct Case {
        u32 volume;
        u8 slot;
        bool native;
        u32 master, track;
    } cases[] = {
        {128 * 512, 128, false, 0x8000, 65535},
        {0xFFFF, 255, true, 0x8000, 65535},
        {0x8000, 128, true, 0x8000, 0x8000},
        {0xFFFF, 255, true, 0x8000, 0x8000},
    };
    for (const Case& c : cases) {
        TVoice v{};
        v.Volume = c.volume;
        v.SlotVolume = c.slot;
        const u32 mixed = MixVolume(v, c.native, c.master, c.track);
        Wide ref = c.volume;
        // The slot volume counts for native voices alone, and its division truncates before the
        // other factors come in. In the second case 65535 x 255 / 128 gives 130558, and the track
        // volume brings that to 261112.
        if (c.native) ref = ref * c.slot / 128;
        ref = (ref * c.master * c.track) >> 30;
        EXPECT_EQ(mixed, static_cast<u32>(ref));
        for (int pan : {0, 100, 127, 254}) {
            const GainPair g = TargetGains(mixed, pan, 16384, 0x8000, 0);
            // The shift by 29 removes 14 bits of envelope and 15 of the last volume. The division
            // by 254 has to come before that volume, or the truncation would differ. For 261112 at
            // pan 254 the first product is about 1.09 x 10^12, far beyond 32 bits.
            const Wide right = ((Wide{mixed} * pan * 16384) / 254 * 0x8000) >> 29;
            const Wide left = ((Wide{mixed} * (254 - pan) * 16384) / 254 * 0x8000) >> 29;
            EXPECT_EQ(g.right, static_cast<s32>(right));
            EXPECT_EQ(g.left, static_cast<s32>(left));
            // A sum that wrapped around to a negative value would show up here.
            EXPECT_GT(g.left + g.right, 0);
        }
    }
    TVoice unity{};
    unity.Volume = 0x8000;
    unity.SlotVolume = 128;
    EXPECT_EQ(MixVolume(unity, true, 0x8000, 0x8000), 32768u);
}

// Voice records are packed and sit at any address (four bytes into a track's block, 1028-byte blocks): the
// per-tick routines read their fields without binding references to them. Under the sanitizer a reference
// to a misaligned field stops the test.
TEST(VoiceGains, WorkOnAVoiceAtAnyAddress) {
    // The eight spare bytes leave room for each offset, and the aligned start makes offsets 1 to 7
    // truly misaligned for an eight-byte field.
    alignas(8) unsigned char storage[sizeof(TVoice) + 8] = {};
    for (int offset = 1; offset < 8; ++offset) {
        auto* v = reinterpret_cast<TVoice*>(storage + offset);
        v->Volume = 0x9000;
        v->SlotVolume = 128;
        SetFlag(*v, VoiceNewNote);
        const u32 volume = MixVolume(*v, true, 0x8000, 0x8000);
        EXPECT_EQ(volume, 0x9000u) << offset;
        SetupVolumeRamp(*v, TargetGains(volume, 127, -1, 0x8000, 0), {882, false, false, true});
        // Copied to a local first, because EXPECT_EQ binds its arguments to references.
        const u32 ramp = v->RampLength;
        EXPECT_EQ(ramp, 8u) << offset;
    }
}

TEST(TargetGains, PolarityNegatesBeforeTheFadeWithEnvelopeAndAfterWithout) {
    // 1000 * 100 * 16000 / 254 = 6299212 (truncated); times 12345 is not a multiple of 2^29.
    const s32 plainEnv = TargetGains(1000, 100, 16000, 12345, 0).right;
    const s32 invertedEnv = TargetGains(1000, 100, 16000, 12345, 2).right;
    EXPECT_EQ(invertedEnv, static_cast<s32>((-s64{6299212} * 12345) >> 29));
    // The product is 144.8 x 2^29. Shifting rounds down, so the plain gain is 144 and the negated
    // one -145. Without an envelope the sign is applied to the finished gain and the two mirror
    // exactly.
    EXPECT_EQ(invertedEnv, -plainEnv - 1); // the floor of a negative product
    const s32 plain = TargetGains(1000, 100, -1, 12345, 0).left;
    EXPECT_EQ(TargetGains(1000, 100, -1, 12345, 1).left, -plain);
}

class RampTest : public ::testing::Test {
protected:
    TVoice v{};
    RampContext ctx{882, false, false, true};
    // A step is stored as a whole part, a fraction in units of 2^-32 and a separate direction
    // flag: 30.25 is 30 with a fraction of 2^30.
    static double step(u32 whole, u32 frac, u8 down) {
        const double m = whole + frac / 4294967296.0;
        return down ? -m : m;
    }
    double leftStep() const { return step(v.RampStepLeft, v.RampStepLeftFrac, v.RampLeftDown); }
    double rightStep() const { return step(v.RampStepRight, v.RampStepRightFrac, v.RampRightDown); }
};

TEST_F(RampTest, NewNoteRisesFromSilenceInEightSamples) {
    v.GainLeft = 500;
    SetFlag(v, VoiceNewNote | VoiceShortRamp);
    SetupVolumeRamp(v, {800, -400}, ctx);
    EXPECT_EQ(v.GainLeft, 0);
    EXPECT_EQ(v.RampLength, 8u);
    EXPECT_DOUBLE_EQ(leftStep(), 100.0);
    EXPECT_DOUBLE_EQ(rightStep(), -50.0);
    // Both flags are used up by the setup; a new-note flag left standing would start the next tick
    // from silence again.
    EXPECT_FALSE(HasFlag(v, VoiceNewNote | VoiceShortRamp));
}

TEST_F(RampTest, NewNoteBeforeAnotherJumpsThenFadesOverTheTick) {
    ctx.fadeAhead = true;
    SetFlag(v, VoiceNewNote);
    SetupVolumeRamp(v, {882, 1764}, ctx);
    // The gain starts at its target and then falls to zero over the 882 samples of the tick, hence
    // 882 / 882 = 1 and 1764 / 882 = 2 per sample.
    EXPECT_EQ(v.GainLeft, 882);
    EXPECT_EQ(v.GainRight, 1764);
    EXPECT_EQ(v.RampLength, 882u);
    EXPECT_DOUBLE_EQ(leftStep(), -1.0);
    EXPECT_DOUBLE_EQ(rightStep(), -2.0);
}

TEST_F(RampTest, PreviewNoteIsNotFadedByTheNextNote) {
    ctx.fadeAhead = true;
    v.IsPreview = 1;
    SetFlag(v, VoiceNewNote);
    SetupVolumeRamp(v, {800, 800}, ctx);
    EXPECT_EQ(v.GainLeft, 0);
    EXPECT_DOUBLE_EQ(leftStep(), 100.0);
}

TEST_F(RampTest, RulesAfterTheNoteStart) {
    struct Case {
        const char* name;
        bool fadeAhead, replaced, cut, ramping, shortRamp;
        u32 length;
        // The target is 882, so an ordinary ramp covers 242. A cut ignores the target and takes
        // 640 to zero in 64 samples, 10 each. Fading ahead of the next note needs fadeAhead and
        // replaced together.
        double left; // per-sample step of the left gain from 640
    } cases[] = {
        {"replaced before the next note", true, true, false, true, false, 882, -640.0 / 882},
        {"not replaced: to the target", true, false, false, true, false, 882, 242.0 / 882},
        {"cut", false, false, true, true, false, 64, -10.0},
        {"short ramp", false, false, false, true, true, 8, 242.0 / 8},
        {"over the tick", false, false, false, true, false, 882, 242.0 / 882},
    };
    for (const Case& c : cases) {
        // A fresh voice for each case, so that no flag, gain or ramp of the previous one carries
        // over.
        v = TVoice{};
        v.GainLeft = 640;
        if (c.cut) SetFlag(v, VoiceCut);
        if (c.shortRamp) SetFlag(v, VoiceShortRamp);
        ctx = {882, c.fadeAhead, c.replaced, c.ramping};
        SetupVolumeRamp(v, {882, 0}, ctx);
        EXPECT_EQ(v.RampLength, c.length) << c.name;
        EXPECT_NEAR(leftStep(), c.left, 1e-9) << c.name;
    }
}

TEST_F(RampTest, RampingOffJumpsAndAnUnchangedGainNeedsNoRamp) {
    v.GainLeft = 640;
    ctx.rampingOn = false;
    SetupVolumeRamp(v, {100, 200}, ctx);
    EXPECT_EQ(v.GainLeft, 100);
    EXPECT_EQ(v.GainRight, 200);
    EXPECT_EQ(v.RampLength, 0u);
    ctx.rampingOn = true;
    // The gains already equal the targets after the first call, so no ramp starts even with
    // ramping on.
    SetupVolumeRamp(v, {100, 200}, ctx);
    EXPECT_EQ(v.RampLength, 0u);
}

} // namespace
} // namespace qv2
