// Note starts from cells: what a note, an instrument-only row, a key off, a mute, the new-note actions and
// the preview do to the track's voices.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/note_trigger.h"
#include "engine/pitch.h"
#include "engine_fixture.h"

namespace qv2 {
namespace {

using test::EngineTest;

class TriggerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MakeLoopedSample(0, 1000);
        MakeLoopedSample(1, 2000);
        MakeInstrument(1, 0);
        MakeInstrument(2, 1);
        RenderTrack = 0;
    }
    void trigger(u8 note, u8 instrument, u8 volume = 0, int track = 0) {
        RenderTrack = static_cast<u16>(track);
        const u8 cell[7] = {note, instrument, volume, 0, 0, 0, 0};
        TriggerNote(Voice(track), cell);
    }
    static int sounding(int track) {
        int n = 0;
        for (const TVoice& v : TrackVoices[track].Voices) n += v.Data != nullptr;
        return n;
    }
};

TEST_F(TriggerTest, NoteWithInstrumentStartsTheSlotSampleAtItsPitch) {
    SampleHeaders[0].Volume = 0x4000;
    SampleHeaders[0].Panning = -28;
    InstrumentSlots[1][0].FinePitch = 0;
    Instruments[1].FadeOut = 77;
    trigger(49 + 12, 1, 0);
    const TVoice& v = Voice(0);
    EXPECT_EQ(val(v.Data), SampleData[0].load());
    EXPECT_EQ(val(v.SampleStart), val(v.Data));
    EXPECT_EQ(v.Instrument, 1);
    EXPECT_EQ(v.Note, 61);
    EXPECT_EQ(v.StepInt, 2); // an octave up at the output rate (single-precision ratio table)
    EXPECT_NEAR(val(v.NoteStep), 2.0, 1e-6);
    EXPECT_EQ(v.Volume, 0x4000u);
    EXPECT_EQ(v.NoteVolume, 0x4000u);
    EXPECT_EQ(v.Panning, 100);
    EXPECT_EQ(v.Polarity, 0);
    EXPECT_EQ(v.FadeVolume, 0x8000);
    EXPECT_EQ(v.FadeOutSpeed, 77);
    EXPECT_TRUE(HasFlag(v, VoiceNewNote));
    EXPECT_FALSE(HasFlag(v, VoiceShortRamp));
}

TEST_F(TriggerTest, VolumeColumnAndSurroundPanning) {
    SampleHeaders[0].Panning = -128;
    trigger(49, 1, 0x50);
    EXPECT_EQ(Voice(0).Volume, 0x4000u);
    EXPECT_EQ(Voice(0).Panning, 128);
    EXPECT_EQ(Voice(0).Polarity, 2);
}

TEST_F(TriggerTest, InstrumentOnlyRowResetsVolumeAndEnvelopesWithoutRestarting) {
    trigger(49, 1);
    TVoice& v = Voice(0);
    ClearFlag(v, VoiceNewNote);
    v.PositionInt = 40;
    v.Volume = 5;
    v.FadeVolume = 100;
    v.VolumeEnvPos = 9;
    SetFlag(v, VoiceKeyReleased | VoiceFading);
    trigger(0, 1);
    EXPECT_EQ(v.PositionInt, 40u); // not restarted
    EXPECT_NE(val(v.Data), nullptr);
    EXPECT_FALSE(HasFlag(v, VoiceNewNote));
    EXPECT_TRUE(HasFlag(v, VoiceShortRamp)); // the next ramp lasts 8 samples
    EXPECT_EQ(v.Volume, 0x8000u);
    EXPECT_EQ(v.FadeVolume, 0x8000);
    EXPECT_EQ(v.VolumeEnvPos, 0);
    EXPECT_FALSE(HasFlag(v, VoiceKeyReleased | VoiceFading));
}

TEST_F(TriggerTest, NoteWithoutInstrumentRestartsButKeepsVolumeAndEnvelopes) {
    trigger(49, 1);
    TVoice& v = Voice(0);
    v.PositionInt = 40;
    v.Volume = 5;
    v.VolumeEnvPos = 9;
    trigger(61, 0);
    EXPECT_EQ(v.PositionInt, 0u);
    EXPECT_EQ(v.StepInt, 2);
    EXPECT_TRUE(HasFlag(v, VoiceNewNote));
    EXPECT_EQ(v.Volume, 5u);
    EXPECT_EQ(v.VolumeEnvPos, 9);
}

TEST_F(TriggerTest, KeyOffCutsWithoutVolumeEnvelopeAndReleasesWithOne) {
    struct Case {
        bool envelope;
        u8 mode;
        u8 expected;
    } cases[] = {
        {false, 0, VoiceCut | VoiceKeyReleased},
        {true, 0, VoiceKeyReleased},
        {true, 1, VoiceKeyReleased | VoiceFading},
    };
    for (const Case& c : cases) {
        ModuleMode = 0;
        trigger(49, 1);
        ModuleMode = c.mode;
        InstrumentEnvelopes[1][EnvVolume].Flags = c.envelope ? EnvOn : 0;
        trigger(NoteKeyOff, 0);
        const u8 flags = Voice(0).Flags & (VoiceCut | VoiceKeyReleased | VoiceFading);
        EXPECT_EQ(flags, c.expected) << "envelope " << c.envelope << " mode " << int(c.mode);
        EXPECT_NE(val(Voice(0).Data), nullptr);
    }
    ModuleMode = 0;
}

TEST_F(TriggerTest, MutedInstrumentOrSampleStartsNothing) {
    trigger(49, 1);
    SetFlag(Voice(0), VoiceKeyReleased | VoiceFading);
    InstrumentAudible[2] = 0;
    trigger(50, 2);
    // The playing note keeps sounding; only the flags of any note start changed.
    EXPECT_EQ(Voice(0).Instrument, 1);
    EXPECT_EQ(val(Voice(0).Data), SampleData[0].load());
    EXPECT_FALSE(HasFlag(Voice(0), VoiceKeyReleased | VoiceFading));

    SampleAudible[0] = 0;
    trigger(49, 1);
    EXPECT_EQ(val(Voice(0).Data), nullptr); // the sample is not audible: voice 0 is left silent
}

TEST_F(TriggerTest, NoteMapEntryBeyondTheSlotsPlaysNothing) {
    Instruments[1].NoteMap[48] = 64;
    trigger(49, 1);
    EXPECT_EQ(val(Voice(0).Data), nullptr);
}

TEST_F(TriggerTest, NewNoteActionContinueKeepsThreeNotesAndTheFourthPushesTheOldestOut) {
    Polyphony = 1;
    Instruments[1].NewNoteAction = 1; // continue
    for (u8 n : {40, 41, 42, 43, 44}) trigger(n, 1);
    EXPECT_EQ(sounding(0), 4);
    EXPECT_EQ(Voice(0, 0).Note, 44);
    EXPECT_EQ(Voice(0, 1).Note, 43);
    EXPECT_EQ(Voice(0, 3).Note, 41); // 40 was shifted out
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(HasFlag(Voice(0, i), VoiceCut | VoiceFading | VoiceKeyReleased));
}

TEST_F(TriggerTest, NewNoteActionsByValue) {
    Polyphony = 1;
    struct Case {
        u16 action;
        bool envelope;
        u8 expected;
    } cases[] = {
        {0, false, VoiceCut},        {1, false, 0},           {2, false, VoiceKeyReleased | VoiceCut},
        {2, true, VoiceKeyReleased}, {3, false, VoiceFading}, {9, false, VoiceFading}};
    for (const Case& c : cases) {
        ClearVoiceRecords();
        Instruments[1].NewNoteAction = c.action;
        InstrumentEnvelopes[1][EnvVolume].Flags = c.envelope ? EnvOn : 0;
        trigger(40, 1);
        trigger(41, 1);
        EXPECT_EQ(Voice(0, 1).Flags & (VoiceCut | VoiceKeyReleased | VoiceFading), c.expected) << c.action;
    }
}

TEST_F(TriggerTest, DuplicateCheckOnTheNoteCutsOnlyBackgroundVoicesOfThatNote) {
    Polyphony = 1;
    Instruments[1].NewNoteAction = 1 | (1 << 8) | (0 << 12); // continue; duplicate check: note, cut
    trigger(40, 1);
    trigger(41, 1);
    trigger(40, 1); // voices: 0 = 40, 1 = 41, 2 = 40 (the duplicate)
    EXPECT_FALSE(HasFlag(Voice(0, 1), VoiceCut));
    EXPECT_TRUE(HasFlag(Voice(0, 2), VoiceCut));
}

TEST_F(TriggerTest, PreviewPlaysOnVoiceThreeAndIsNeverShiftedAway) {
    Polyphony = 1;
    MakeLoopedSample(PreviewSample, 300);
    SampleHeaders[PreviewSample].BaseNote = 30;
    Instruments[1].NewNoteAction = 1;
    trigger(PreviewNote, 0, 0x30);
    const TVoice& p = Voice(0, PreviewVoice);
    EXPECT_EQ(p.IsPreview, 1);
    EXPECT_EQ(val(p.Data), SampleData[PreviewSample].load());
    EXPECT_EQ(p.StepInt, 1); // its own rate, whatever its base note
    EXPECT_EQ(p.StepFrac, 0u);
    EXPECT_EQ(p.Volume, 0x2000u);
    EXPECT_EQ(p.Instrument, 0);
    for (u8 n : {40, 41, 42, 43}) trigger(n, 1);
    EXPECT_EQ(Voice(0, PreviewVoice).IsPreview, 1);
    EXPECT_EQ(val(Voice(0, PreviewVoice).Data), SampleData[PreviewSample].load());
    EXPECT_EQ(Voice(0, 2).Note, 41);
}

TEST_F(TriggerTest, TonePortamentoOnlyMovesTheTarget) {
    trigger(49, 1);
    TVoice& v = Voice(0);
    v.PositionInt = 33;
    v.Volume = 7;
    const u8 cell[7] = {61, 0, 0, 0, 3, 0, 0};
    TriggerPortaNote(v, cell);
    EXPECT_NEAR(val(v.TargetStep), 2.0, 1e-6);
    EXPECT_DOUBLE_EQ(val(v.BaseStep), 1.0);
    EXPECT_EQ(v.StepInt, 1);
    EXPECT_EQ(v.Note, 49);
    EXPECT_EQ(v.PositionInt, 33u);
    EXPECT_EQ(v.Volume, 7u);
}

// An XM instrument-only row moves the voice to the named instrument's sample slot without restarting it: the
// mixer reads that slot's header, so the voice's data and the data a retrigger restarts must be that slot's
// too (never the previous instrument's, which may be shorter or freed meanwhile). An ended note stays
// silent, and a muted sample is silent and cannot be retriggered.
TEST_F(TriggerTest, XMInstrumentOnlyRowFollowsTheNamedInstrumentButBringsBackNothing) {
    ModuleMode = 1;
    s8* first = AllocSampleData(64);
    s8* second = AllocSampleData(4000);
    XMSampleHeaders[1][0] = {64, 0, 0, 64, 0, 0, 128, 0, 0, 44100, 32, 2, 1, 2, 0};
    XMSampleHeaders[2][0] = {4000, 0, 0, 64, 0, 0, 128, 0, 0, 44100, 2000, 2, 1, 2, 0};
    XMSampleData[1][0].store(first);
    XMSampleData[2][0].store(second);
    Instruments[1].NoteMap[48] = 0;
    struct Case {
        const char* name;
        u8 instrument;  // of the instrument-only row
        bool ended;     // the note had ended before the row
        bool mutedSlot; // the named instrument's slot 0 is muted
        s8* data;       // expected Data and SampleStart after the row (Data nil when ended)
    } cases[] = {
        {"same instrument", 1, false, false, first},
        {"same instrument, ended", 1, true, false, first},
        {"same instrument, muted", 1, false, true, nullptr},
        {"other instrument", 2, false, false, second},
        {"other instrument, ended", 2, true, false, second},
        {"other instrument, muted", 2, false, true, nullptr},
        {"other instrument, muted, ended", 2, true, true, nullptr},
    };
    for (const Case& c : cases) {
        std::fill(std::begin(XMSampleAudible), std::end(XMSampleAudible), u8{1});
        Voice(0) = {};
        trigger(49, 1);
        ASSERT_EQ(val(Voice(0).Data), first) << c.name;
        if (c.ended) Voice(0).Data = nullptr;
        XMSampleAudible[(c.instrument - 1) * XMSamplesPerInstrument] = c.mutedSlot ? 0 : 1;
        trigger(0, c.instrument);
        EXPECT_EQ(Voice(0).Instrument, c.instrument) << c.name;
        EXPECT_EQ(val(Voice(0).SampleStart), c.data) << c.name;
        EXPECT_EQ(val(Voice(0).Data), c.ended ? nullptr : c.data) << c.name;
        EXPECT_EQ(Voice(0).Volume, 64u * 512u) << c.name;
    }
    // A note on a muted slot of another instrument leaves nothing a retrigger could restart.
    std::fill(std::begin(XMSampleAudible), std::end(XMSampleAudible), u8{1});
    trigger(49, 1);
    XMSampleAudible[XMSamplesPerInstrument] = 0;
    Instruments[2].NoteMap[48] = 0;
    trigger(49, 2);
    EXPECT_EQ(val(Voice(0).Data), nullptr);
    EXPECT_EQ(val(Voice(0).SampleStart), nullptr);
}

TEST_F(TriggerTest, XMFineTuneCommandAndInstrumentsAbove128) {
    ModuleMode = 1;
    XMSampleHeaders[1][0] = {64, 0, 0, 64, 0, 0, 128, 0, 0, 44100, 32, 2, 1, 2, 0};
    XMSampleData[1][0].store(AllocSampleData(64));
    const u8 e5[5] = {49, 1, 0, 14, 0x58}; // E58: fine tune 0
    TriggerNote(Voice(0), e5);
    EXPECT_DOUBLE_EQ(val(Voice(0).NoteStep), 1.0);
    const u8 e50[5] = {49, 1, 0, 14, 0x50}; // E50: -128, a semitone down
    TriggerNote(Voice(0), e50);
    EXPECT_NEAR(val(Voice(0).NoteStep), 1.0 / SemitoneRatio, 1e-6);
    const u8 big[5] = {0, 200, 0, 0, 0};
    Voice(0).Volume = 1;
    TriggerNote(Voice(0), big); // no instrument: nothing happens
    EXPECT_EQ(Voice(0).Volume, 1u);
}

TEST_F(TriggerTest, DrumHitPlaysC4WithTheCellsFinePitchAndPushesThePreviousHitOut) {
    Polyphony = 1;
    MakeLoopedSample(5, 100);
    SampleHeaders[5].BaseNote = 37; // an octave below C-4: plays at twice its rate
    DrumSamples[2] = 5;
    RenderTrack = 2;
    TVoice& d0 = DrumVoices[2].Voices[0];
    TriggerDrumStep(d0, {0x80, 64, 0, 0});
    EXPECT_EQ(val(d0.Data), SampleData[5].load());
    EXPECT_EQ(d0.StepInt, 2);
    EXPECT_EQ(d0.SlotVolume, 64);
    EXPECT_EQ(d0.Instrument, 0);
    d0.PositionInt = 10;
    TriggerDrumStep(d0, {0x80, 128, 0, 0});
    EXPECT_EQ(DrumVoices[2].Voices[1].PositionInt, 10u);
    EXPECT_TRUE(HasFlag(DrumVoices[2].Voices[1], VoiceCut));
    EXPECT_EQ(d0.PositionInt, 0u);
    TriggerDrumStep(d0, {0x81, 128, 0, 0}); // a hit at tick 1, not this tick
    EXPECT_EQ(d0.SlotVolume, 128);
    DrumSamples[2] = 300; // beyond the bank: plays nothing
    TriggerDrumStep(d0, {0x80, 128, 0, 0});
    EXPECT_EQ(val(d0.Data), nullptr);
}

} // namespace
} // namespace qv2
