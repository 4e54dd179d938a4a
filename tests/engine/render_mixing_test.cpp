// Voices in the render: the attack, the fade before a replacing note, cuts, ramping off, the preview voice,
// routing and the instrument filter's bookkeeping, and muted tracks.
#include <gtest/gtest.h>

#include "engine/mix_buffers.h"
#include "engine/mute_solo.h"
#include "engine/render_entries.h"
#include "engine/voice_control.h"
#include "engine_fixture.h"

namespace qv2 {
namespace {

class MixingTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenOutput(1000);
        SetTick(100, 2);
        Polyphony = 0;
        MakeLoopedSample(0, 16384);
        MakeInstrument(1, 0);
    }
    static std::vector<s32> left(const std::vector<s16>& out) {
        std::vector<s32> l;
        for (std::size_t i = 0; i < out.size(); i += 2) l.push_back(out[i]);
        return l;
    }
};

TEST_F(MixingTest, NewNoteRisesFromSilenceInEightSamples) {
    Note(0, 0, 0, 49, 1);
    Play(PlaySong);
    const auto l = left(Render16(100));
    for (int k = 0; k < 8; ++k) EXPECT_EQ(l[k], 512 * k) << k;
    for (int k = 8; k < 100; ++k) ASSERT_EQ(l[k], 4096) << k;
}

TEST_F(MixingTest, ReplacedNoteFadesOverTheWholeTickAndEndsAtTheBoundary) {
    Note(0, 0, 0, 49, 1);
    Note(0, 1, 0, 49, 1);
    Play(PlaySong);
    const auto l = left(Render16(300));
    EXPECT_EQ(l[100], 4096); // the ramp steps after each frame
    EXPECT_LT(l[101], 4096);
    for (int k = 101; k < 200; ++k) ASSERT_LE(l[k], l[k - 1]) << k;
    EXPECT_LT(l[199], 64);
    EXPECT_EQ(l[200], 0); // the new note starts from silence at the tick boundary
    EXPECT_EQ(l[201], 512);
}

TEST_F(MixingTest, CutSilencesInExactly64SamplesAndFreesTheVoice) {
    SetTick(100, 1);
    Note(0, 0, 0, 49, 1);
    Note(0, 1, 0, NoteKeyOff, 0); // no volume envelope: a cut
    Play(PlaySong);
    const auto l = left(Render16(200));
    EXPECT_EQ(l[99], 4096);
    EXPECT_GT(l[163], 0);
    for (int k = 164; k < 200; ++k) ASSERT_EQ(l[k], 0) << k;
    EXPECT_EQ(val(Voice(0).Data), nullptr);
}

TEST_F(MixingTest, WithRampingOffVolumeChangesActAtTheTickBoundary) {
    RampingEnabled = 0;
    Note(0, 0, 0, 49, 1);
    Cell(0, 1, 0).Volume = 0x30; // volume 0x2000
    Play(PlaySong);
    const auto l = left(Render16(300));
    EXPECT_EQ(l[199], 4096);
    EXPECT_EQ(l[200], 1024);
}

TEST_F(MixingTest, PreviewSoundsWithoutPolyphonyAndIsNotFadedByTheNextNote) {
    MakeLoopedSample(PreviewSample, 8192);
    Note(0, 1, 0, 49, 1);
    Play(PlaySong);
    PushLiveNote({0, PreviewNote, 0, 0, {}});
    const auto l = left(Render16(200));
    EXPECT_EQ(l[50], 2048);
    for (int k = 100; k < 200; ++k) ASSERT_EQ(l[k], 2048) << k; // the tick before row 1's note
}

// The instrument filter as an identity: the track's mix passes through unchanged.
void identityFilter(u32, u32 addToOutput, u32 frames, s32* region, s32* output) {
    if (addToOutput == 0) return;
    for (u32 i = 0; i < 2 * frames; ++i) output[i] += region[i];
}

// Track 0 goes into track 1, whose voice 0 is filtered and which has a background voice under it.
class RoutingTest : public MixingTest {
protected:
    void SetUp() override {
        MixingTest::SetUp();
        Polyphony = 1;
        MakeLoopedSample(1, 3000, 50);
        MakeLoopedSample(2, -7000, 70);
        MakeInstrument(2, 1);
        MakeInstrument(3, 2);
        Instruments[2].NewNoteAction = 1; // continue: the first note keeps sounding behind the second
        Instruments[2].SynthFlags = SynthFilter;
        Note(0, 0, 0, 49, 3);
        Note(0, 0, 1, 49, 2);
        Note(0, 1, 1, 52, 2);
        TrackSettings[0].Output = 1;
    }
    std::vector<s16> render() {
        StopPlay();
        Play(PlaySong);
        return Render16(400, 128);
    }
};

TEST_F(RoutingTest, RoutedInputAndEveryVoiceReachTheMasterOnceWhetherOrNotTheFilterRuns) {
    const auto unfiltered = render();
    FilterProcs[0] = identityFilter;
    const auto filtered = render();
    TrackSettings[0].Output = 0;
    const auto direct = render();
    EXPECT_EQ(filtered, unfiltered);
    EXPECT_EQ(direct, unfiltered);
    EXPECT_EQ(unfiltered[2 * 150], 750 - 1750);
    EXPECT_EQ(unfiltered[2 * 250], 750 + 750 - 1750); // the second note over the first
    FilterProcs[0] = nullptr;
}

TEST_F(RoutingTest, AnOutputThatNamesNoHigherPresentTrackGoesToTheMaster) {
    const auto reference = render();
    for (u8 out : {u8{0}, u8{1}}) {
        TrackSettings[1].Output = out; // track 1 to the master, or to itself (invalid)
        EXPECT_EQ(render(), reference);
    }
    TrackSettings[0].Output = 40;
    EXPECT_EQ(render(), reference);
    TrackSettings[0].Output = static_cast<u8>(NumTracks); // a track beyond the allocated ones
    EXPECT_EQ(render(), reference);
}

TEST_F(MixingTest, MutedTrackStaysSilentAndKeepsItsRingInStep) {
    Note(0, 0, 1, 49, 1);
    TrackSettings[1].On = 0;
    ApplyTrackMuteSolo();
    Play(PlaySong);
    const auto l = left(Render16(1234, 1234));
    EXPECT_EQ(l[500], 0);
    EXPECT_EQ(TrackEffectRingPos[1], TrackEffectRingPos[0]);
    EXPECT_EQ(TrackEffectRingPos[1], 234u);
    for (u32 i = 0; i < 2 * 1000; ++i) ASSERT_EQ(TrackBuffers[1][i], 0);
}

// A silent track's ring is cleared only until it holds nothing but zeros; a note that ends leaves zeros
// behind once the ring has come round, and what is routed into a muted track is cleared even then.
TEST_F(MixingTest, SilentRingsHoldZerosAfterANoteEndsAndAfterRoutedInput) {
    MakeSample(1, std::vector<s16>(300, 8000)); // no loop: 300 frames, then silence
    MakeInstrument(2, 1);
    Note(0, 0, 1, 49, 2);
    Note(0, 8, 0, 49, 1); // at frame 1600, when track 2's ring is long silent
    TrackSettings[0].Output = 2;
    TrackSettings[2].On = 0;
    ApplyTrackMuteSolo();
    Play(PlaySong);
    const auto l = left(Render16(3100, 700));
    EXPECT_NE(l[100], 0);
    EXPECT_EQ(l[2500], 0); // the routed note goes nowhere
    for (int track : {1, 2}) {
        for (u32 i = 0; i < 2 * TrackEffectRingLength[track]; ++i)
            ASSERT_EQ(TrackBuffers[track][i], 0) << "track " << track << " value " << i;
    }
    EXPECT_NE(TrackBuffers[0][2 * 500], 0); // the routed note itself
}

// A volume envelope that ends at 0 stops the voice once its gains are silent. A ramp from an inverted
// (negative) gain towards 0 ends a fraction below zero, whose integer part is -1: silent all the same.
TEST_F(MixingTest, AnInvertedVoiceStopsAtTheSilentEndOfItsEnvelope) {
    SampleHeaders[0].Panning = -128; // surround: the right channel inverted
    TEnvelope& e = InstrumentEnvelopes[1][EnvVolume];
    e.Flags = EnvOn;
    e.PointCount = 2;
    e.Points[0] = {0, 64};
    e.Points[1] = {2, 0};
    BuildEnvelopeTables(1, EnvTablesVolume);
    Note(0, 0, 0, 49, 1);
    Play(PlaySong);
    Render16(300); // the third tick ramps to the envelope's 0 and ends on it
    ASSERT_EQ(Voice(0).Polarity, 2);
    EXPECT_EQ(val(Voice(0).Data), nullptr);
}

TEST_F(MixingTest, GeneratorVoicesStaySilent) {
    Instruments[1].SynthFlags = SynthGenerator;
    Instruments[1].Generator = 3;
    Note(0, 0, 0, 49, 1);
    Play(PlaySong);
    const auto l = left(Render16(100));
    for (s32 v : l) ASSERT_EQ(v, 0);
}

} // namespace
} // namespace qv2
