// The FastTracker set, parameter -> voice state per tick: the volume column, volume and panning effects,
// pitch effects, memories, retriggers, note delay, and the master volume.
#include <gtest/gtest.h>

#include <cmath>

#include "effects_fixture.h"
#include "engine/effects/volume_commands.h"
#include "engine/pitch.h"

namespace qv2 {
namespace {

using test::EffectsTest;

// One command run for a few ticks from a given voice state, and the field it changes after each tick.
struct TickCase {
    const char* name;
    u8 effect;
    u8 x;
    u8 column;
    u32 start; // Volume and NoteVolume, or Panning
    // Its length also sets how many ticks are run, so a case with one value checks tick 0 alone.
    std::vector<double> expected;
};

// Each helper wipes voice 0, sets its start state and then runs the command tick by tick on that
// same voice, so every expected value builds on the one before it.
class FTTest : public EffectsTest {
protected:
    std::vector<double> volumes(const TickCase& c) {
        // Clears the effect memories and flags the previous case left in the voice; a case
        // starting from them could pass or fail depending on its place in the table.
        Voice(0) = {};
        Voice(0).Volume = Voice(0).NoteVolume = c.start;
        return PerTick(
            static_cast<int>(c.expected.size()), [&](u32 t) { RunFT(c.effect, c.x, t, c.column); },
            [](const TVoice& v) { return v.Volume; });
    }
    std::vector<double> pannings(const TickCase& c) {
        Voice(0) = {};
        Voice(0).Panning = static_cast<u8>(c.start);
        return PerTick(
            static_cast<int>(c.expected.size()), [&](u32 t) { RunFT(c.effect, c.x, t, c.column); },
            [](const TVoice& v) { return v.Panning; });
    }
    // A voice at step 1.0 heading for `target`; the step it plays after each tick, relative to 1.0.
    std::vector<double> steps(u8 effect, u8 x, int ticks, double target = 1.0) {
        Voice(0) = {};
        Voice(0).NoteStep = Voice(0).BaseStep = 1.0;
        Voice(0).TargetStep = target;
        SetVoiceStep(Voice(0), 1.0);
        // The step is fixed point with 32 fractional bits, so dividing by 2^32 turns a stored
        // 4294967296 back into 1.0.
        return PerTick(
            ticks, [&](u32 t) { RunFT(effect, x, t); },
            [](const TVoice& v) { return static_cast<double>(VoiceStepFixed(v)) / 4294967296.0; });
    }
};

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected, const char* name) {
    // A failed ASSERT leaves only this function. That keeps the loop from indexing past the
    // shorter vector, while the calling test goes on with its next case.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6) << name << " tick " << i;
}

TEST_F(FTTest, VolumeColumnAndVolumeEffectsPerTick) {
    // One volume unit is 512 and full volume is 64 units, 32768. Column $30 gives ($30 - $10) x
    // 512 = 16384, and A03 takes 3 x 512 = 1536 a tick: 4096, 2560, 1024, then 0 instead of a
    // negative value. Tremolo $48 adds 8192 x cos(t x pi / 8) to the volume itself, hence 12288,
    // then 19856. Tremor $21 sounds for 2 + 1 ticks and is silent for 1 + 1.
    const TickCase cases[] = {
        {"column $30 sets at tick 0", 0, 0, 0x30, 4096, {16384, 16384}},
        {"column $50 full", 0, 0, 0x50, 4096, {32768, 32768}},
        {"column $5F saturates", 0, 0, 0x5F, 4096, {32768}},
        {"column $62 down after tick 0", 0, 0, 0x62, 4096, {4096, 3072, 2048, 1024, 0, 0}},
        {"column $72 up after tick 0", 0, 0, 0x72, 31744, {31744, 32768, 32768}},
        {"column $82 fine down", 0, 0, 0x82, 4096, {3072, 3072, 3072}},
        {"column $92 fine up", 0, 0, 0x92, 4096, {5120, 5120}},
        {"A20 up", 10, 0x20, 0, 4096, {4096, 5120, 6144}},
        {"A03 down", 10, 0x03, 0, 4096, {4096, 2560, 1024, 0}},
        {"A23 up wins", 10, 0x23, 0, 4096, {4096, 5120}},
        {"C10", 12, 0x10, 0, 0, {8192, 8192}},
        {"C40 full", 12, 0x40, 0, 0, {32768}},
        {"C80 saturates, never wraps", 12, 0x80, 0, 0, {32768}},
        {"EA3 fine up", 14, 0xA3, 0, 4096, {5632, 5632}},
        {"EB3 fine down", 14, 0xB3, 0, 4096, {2560, 2560}},
        {"7 tremolo accumulates", 7, 0x48, 0, 4096, {12288, 19856, 25649, 28784, 28784, 25649}},
        {"T21 tremor", 29, 0x21, 0, 20000, {20000, 20000, 20000, 0, 0, 20000}},
        {"column after effect C", 12, 0x10, 0x62, 4096, {8192, 7168}},
    };
    for (const TickCase& c : cases) expectNear(volumes(c), c.expected, c.name);
}

TEST_F(FTTest, PanningPerTick) {
    // Unlike the volume slides, these slides already move at tick 0: P20 takes 250 to 252, then
    // 254, then stops at 255. Column $C8 sets 8 x 16 = 128.
    const TickCase cases[] = {
        {"8 sets at tick 0", 8, 0x40, 0, 128, {64, 64}}, {"P20 right", 25, 0x20, 0, 250, {252, 254, 255}},
        {"P03 left", 25, 0x03, 0, 5, {2, 0, 0}},         {"column $C8", 0, 0, 0xC8, 1, {128, 128}},
        {"column $D3", 0, 0, 0xD3, 5, {2, 0}},           {"column $E3", 0, 0, 0xE3, 250, {253, 255}},
    };
    for (const TickCase& c : cases) expectNear(pannings(c), c.expected, c.name);
}

TEST_F(FTTest, PitchEffectsPerTick) {
    const double semi = std::exp2(1.0 / 12);
    // Slides count 192 units to the octave, so $10 = 16 units is 16 / 192 = 1 / 12 octave, one
    // semitone.
    expectNear(steps(1, 0x10, 3), {1.0, semi, semi * semi}, "1 by a semitone after tick 0");
    expectNear(steps(2, 0x10, 2), {1.0, 1 / semi}, "2");
    expectNear(steps(14, 0x12, 2), {std::exp2(2.0 / 192), std::exp2(2.0 / 192)}, "E12 fine at tick 0");
    expectNear(steps(14, 0x22, 1), {std::exp2(-2.0 / 192)}, "E22");
    // The extra fine slide counts 768 units to the octave, a quarter of the size of an E1x unit.
    expectNear(steps(33, 0x14, 2), {std::exp2(4.0 / 768), std::exp2(4.0 / 768)}, "X14 extra fine");
    expectNear(steps(33, 0x24, 1), {std::exp2(-4.0 / 768)}, "X24");
    // $C0 is 192 units, a whole octave per tick: tick 1 reaches 2.0 exactly and tick 2 must stay
    // there.
    expectNear(steps(3, 0xC0, 3, 2.0), {1.0, 2.0, 2.0}, "3 never past its target");
    // $60 is half an octave per tick, so the way down to 0.5 takes two ticks through sqrt(0.5).
    expectNear(steps(3, 0x60, 3, 0.5), {1.0, std::sqrt(0.5), 0.5}, "3 down");
    expectNear(steps(0, 0x47, 4), {1.0, std::exp2(4.0 / 12), std::exp2(7.0 / 12), 1.0}, "0 arpeggio");
    // The wave is a cosine, so tick 0 is already at the full depth of 8 / 192 octave; speed 4 then
    // advances the phase by pi / 8 per tick.
    expectNear(steps(4, 0x48, 3),
               {std::exp2(8.0 / 192), std::exp2(std::cos(std::acos(-1.0) / 8) * 8 / 192),
                std::exp2(std::cos(std::acos(-1.0) / 4) * 8 / 192)},
               "4 vibrato");
}

TEST_F(FTTest, PitchComesBackOnTheNextRowWithoutEffect) {
    // Only the state left behind matters here: a voice whose played step is bent away from 1.0 by
    // the vibrato.
    steps(4, 0x48, 2);
    EXPECT_TRUE(HasFlag(Voice(0), VoicePitchEffect));
    RunFT(0, 0, 0); // the render loop calls the set with 0 while the flag is set
    EXPECT_DOUBLE_EQ(static_cast<double>(VoiceStepFixed(Voice(0))) / 4294967296.0, 1.0);
    EXPECT_FALSE(HasFlag(Voice(0), VoicePitchEffect));
}

TEST_F(FTTest, SharedMemories) {
    steps(1, 0x08, 2); // up by 8 after tick 0
    RunFT(2, 0x00, 1); // 2 with the EffectMemory: down by 8
    EXPECT_NEAR(val(Voice(0).BaseStep), 1.0, 1e-9);
    RunFT(10, 0x00, 1); // A takes the same memory: $08 lowers by 8 steps
    EXPECT_EQ(Voice(0).Volume, 0u);
    Voice(0).VolumeSlideMemory = 0;
    RunFT(14, 0x13, 0);
    RunFT(14, 0x10, 0); // E10 repeats E13
    // Two slides of 3 units add up to 6 / 192 octave above the 1.0 checked before.
    EXPECT_NEAR(val(Voice(0).BaseStep), std::exp2(6.0 / 192), 1e-9);
    Voice(0).PortaMemory = 0;
    // Far enough above the voice that neither slide below is cut short: together they end at
    // 2^(134 / 192), about 1.62.
    Voice(0).TargetStep = 4.0;
    RunFT(0, 0, 1, 0xF4); // volume column $F4: speed 64, remembered
    RunFT(3, 0x00, 1);    // 3 with the memory
    EXPECT_NEAR(val(Voice(0).BaseStep), std::exp2(6.0 / 192 + 2 * 64.0 / 192), 1e-9);
    EXPECT_EQ(Voice(0).PortaMemory, 64);
}

TEST_F(FTTest, MasterVolumeSaturatesWhereItWouldWrap) {
    RunFT(16, 0x40, 0);
    EXPECT_EQ(TrackSettings[MasterTrack].Volume, 0x8000);
    RunFT(16, 0x80, 0);
    EXPECT_EQ(TrackSettings[MasterTrack].Volume, 0x8000); // $80 x 512 would wrap to 0
    // Brings the volume down to 16 x 512 = 8192, so the two slides of 2 x 512 have room and
    // neither saturates. The second one has parameter 0 and repeats the remembered 2.
    RunFT(16, 0x10, 0);
    RunFT(17, 0x02, 0); // H: every tick, also tick 0
    RunFT(17, 0x00, 1);
    EXPECT_EQ(TrackSettings[MasterTrack].Volume, 8192 - 2 * 1024);
}

TEST_F(FTTest, MultiRetrigVolumeTable) {
    struct Row {
        u8 h;
        u32 in, out;
    };
    // Results are held within 0 and 32768: 5 takes 4096 down to 0, and F doubles 20000 to 40000,
    // which becomes 32768. 6 multiplies by 11 / 16, giving 11264, not by an exact two thirds; E
    // multiplies by 1.5.
    const Row rows[] = {{0, 16384, 16384},   {1, 16384, 15872},  {5, 4096, 0},        {6, 16384, 11264},
                        {7, 16384, 8192},    {8, 16384, 16384},  {0xA, 16384, 17408}, {0xD, 30000, 32768},
                        {0xE, 16384, 24576}, {0xF, 20000, 32768}};
    for (const Row& r : rows) EXPECT_EQ(MultiRetrigVolume(r.in, r.h), r.out) << int{r.h};
}

class FTNoteTest : public FTTest {
protected:
    void SetUp() override {
        FTTest::SetUp();
        Polyphony = 1;
        MakeLoopedSample(0, 1000, 500);
        MakeInstrument(1, 0);
        const u8 cell[7] = {49, 1, 0, 0, 0, 0, 0};
        TriggerNote(Voice(0), cell);
        // Position 100 and fade volume 5 are marks: a restart is recognised by the position going
        // to 0, and a restored fade-out by 5 becoming 0x8000.
        Voice(0).PositionInt = 100;
        Voice(0).FadeVolume = 5;
    }
};

TEST_F(FTNoteTest, E9xRestartsWithTheOldSoundFadingUnderIt) {
    std::vector<double> positions = PerTick(
        6, [](u32 t) { RunFT(14, 0x92, t); }, [](const TVoice& v) { return v.PositionInt; });
    // Interval 2 restarts at ticks 2 and 4. Nothing is rendered between the ticks, so the position
    // stays where the command put it.
    EXPECT_EQ(positions, (std::vector<double>{100, 100, 0, 0, 0, 0}));
    EXPECT_EQ(Voice(0).FadeVolume, 0x8000);
    // Each restart left the sound before it in the background, fading out.
    EXPECT_EQ(Voice(0, 2).PositionInt, 100u);
    // Two restarts leave two background voices. The one still at position 100 is the note from
    // SetUp.
    EXPECT_TRUE(HasFlag(Voice(0, 2), VoiceCut));
    EXPECT_EQ(val(Voice(0, 2).Data), SampleData[0].load());
    EXPECT_TRUE(HasFlag(Voice(0, 1), VoiceCut));
}

TEST_F(FTNoteTest, QRestartsInPlaceAndE90AtTickZero) {
    RunNative(0x10, ITParam('Q', 1), 0);
    RunNative(0x10, ITParam('Q', 1), 1);
    EXPECT_EQ(Voice(0).PositionInt, 0u);
    EXPECT_EQ(val(Voice(0, 1).Data), nullptr); // nothing moved into the background
    // Both marks are set again, because the restart before has already moved the position to 0.
    Voice(0).PositionInt = 50;
    Voice(0).FadeVolume = 5;
    RunFT(14, 0x90, 0);
    EXPECT_EQ(Voice(0).PositionInt, 0u);
    EXPECT_EQ(Voice(0).FadeVolume, 5); // the interval-0 restart keeps the fade-out
}

TEST_F(FTNoteTest, MultiRetriggerChangesTheNoteVolumeAtEachRestart) {
    Voice(0).NoteVolume = 16384;
    // $9 adds 512 at each restart and $2 is the interval, so ticks 2 and 4 give 16384 + 1024 =
    // 17408; tick 0 does not restart.
    for (u32 t = 0; t < 5; ++t) RunFT(27, 0x92, t); // every 2 ticks, +512
    EXPECT_EQ(Voice(0).NoteVolume, 16384u + 2 * 512);
    EXPECT_EQ(Voice(0).Volume, 16384u + 2 * 512);
    RunFT(27, 0x00, 5); // the memories carry on
    EXPECT_EQ(Voice(0).MultiRetrigInterval, 2);
}

TEST_F(FTNoteTest, KeyOffCutWithoutEnvelopeAndEnvelopePositions) {
    // Key off at its tick silences the volume and releases the key but does not set VoiceCut,
    // which the check at tick 1 of EC2 below relies on.
    RunFT(20, 0, 3);
    EXPECT_EQ(Voice(0).Volume, 0u);
    EXPECT_TRUE(HasFlag(Voice(0), VoiceKeyReleased));
    EXPECT_TRUE(HasFlag(Voice(0), VoiceFading));
    RunFT(21, 0x20, 0);
    EXPECT_EQ(Voice(0).VolumeEnvPos, 0x20);
    EXPECT_EQ(Voice(0).FilterEnvPos, 0x20);
    RunFT(14, 0xC2, 1);
    EXPECT_FALSE(HasFlag(Voice(0), VoiceCut));
    RunFT(14, 0xC2, 2);
    EXPECT_TRUE(HasFlag(Voice(0), VoiceCut));
}

TEST_F(FTNoteTest, SampleOffsetNeedsANoteOnTheRow) {
    // The last argument is the note on the row. Parameter 2 counts in blocks of 256 samples: 2 x
    // 256 = 512, inside the sample of 1000.
    RunFT(9, 0x02, 0, 0, 49);
    EXPECT_EQ(Voice(0).PositionInt, 512u);
    Voice(0).PositionInt = 7;
    // A key off does not count as a note, so the position stays at 7 even though the memory holds
    // an offset.
    RunFT(9, 0x00, 0, 0, NoteKeyOff);
    EXPECT_EQ(Voice(0).PositionInt, 7u);
    RunFT(9, 0x00, 0, 0, 50); // the memory
    EXPECT_EQ(Voice(0).PositionInt, 512u);
}

// XM mode: the volume column $50 gives full volume at the row start, but a note delayed by EDx keeps its
// sample's volume (only $10..$4F set it), while native cells take $10..$8F in steps of 256.
TEST_F(EffectsTest, DelayedNoteTakesOnlyTheSetVolumesOfItsMode) {
    ModuleMode = 1;
    XMSampleHeaders[1][0] = {64, 0, 0, 40, 0, 0, 128, 0, 0, 44100, 32, 2, 1, 2, 0};
    XMSampleData[1][0].store(AllocSampleData(64));
    // Notes count from 1 and the map from 0, so note 49 looks up entry 48.
    Instruments[1].NoteMap[48] = 0;
    // An XM cell holds note, instrument, volume column, effect and parameter; ED2 delays the note
    // to tick 2.
    u8 xm[5] = {49, 1, 0x50, 14, 0xD2};
    RenderTrack = 0;
    ProcessFTEffect(Voice(0), 14, 0x50, 0xD2, xm, 0);
    EXPECT_EQ(Voice(0).Volume, 0x8000u);
    ProcessFTEffect(Voice(0), 14, 0x50, 0xD2, xm, 1);
    EXPECT_EQ(val(Voice(0).Data), nullptr); // not before its tick
    ProcessFTEffect(Voice(0), 14, 0x50, 0xD2, xm, 2);
    EXPECT_NE(val(Voice(0).Data), nullptr);
    // The trigger replaces the full volume of tick 0 with the 40 from the sample header: 40 x 512
    // = 20480.
    EXPECT_EQ(Voice(0).Volume, 40u * 512);
    xm[2] = 0x30;
    ProcessFTEffect(Voice(0), 14, 0x30, 0xD2, xm, 2);
    // $30 lies in the range that does set a delayed note: $30 - $10 = $20, times 512 is 16384.
    EXPECT_EQ(Voice(0).Volume, 0x20u * 512);

    ModuleMode = 0;
    MakeLoopedSample(0, 1000);
    MakeInstrument(2, 0);
    // A native cell has seven bytes, with a panning column after the volume and the parameter
    // ahead of the effect number. Volume $70 gives ($70 - $10) x 256 = 24576.
    u8 native[7] = {49, 2, 0x70, 0x30, 0, 0xD1, 14};
    ProcessFTEffect(Voice(0), 14, 0, 0xD1, native, 1);
    EXPECT_EQ(Voice(0).Volume, 0x60u * 256);
    EXPECT_EQ(Voice(0).Panning, 0x30);
}

} // namespace
} // namespace qv2
