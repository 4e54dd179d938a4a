// Deleting instruments and samples, with and without the question about linked samples.
#include <gtest/gtest.h>

#include "core/config_state.h"
#include "core/song_blocks.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "support/song_fixture.h"

namespace qv2 {
namespace {

using test::SongTest;

// Native instrument 3 with two slots playing bank samples 10 and 11; note 1 uses slot 1, the rest slot 0.
// Instrument 4 shares bank sample 11.
class DeleteTest : public SongTest {
protected:
    // The base fixture runs first because the layout below is written on top of it. The logs are
    // emptied last, so a test that reads the first engine call or counts calls sees the deletion's
    // own.
    void SetUp() override {
        SongTest::SetUp();
        // Both samples need frames as well as data: the frames make DeleteInstrument ask, and the
        // data pointer shows whether a sample was freed.
        for (int s : {10, 11}) {
            SampleData[s] = AllocSampleData(8);
            SampleHeaders[s].Size = 8;
            SampleHeaders[s].Frames = 8;
            SampleNames[s] = "smp";
        }
        // InstrumentUsed counts from zero, so entries 2 and 3 stand for instruments 3 and 4. The
        // other instrument tables here take the instrument number itself.
        InstrumentUsed[2] = InstrumentUsed[3] = 1;
        NumInstruments = 4;
        Instruments[3].SlotCount = 2;
        InstrumentSlots[3][0].Sample = 10;
        InstrumentSlots[3][1].Sample = 11;
        Instruments[3].NoteMap[0] = 1;
        InstrumentNames[3] = "lead";
        InstrumentEnvelopes[3][EnvVolume].PointCount = 2;
        Instruments[4].SlotCount = 1;
        InstrumentSlots[4][0].Sample = 11;
        hooks.clear();
        engine.calls.clear();
    }
};

TEST_F(DeleteTest, WithoutConfirmationTheLinkedSamplesGoUnasked) {
    Options[OptConfirmDeleteLinkedSamples] = 0;
    DeleteInstrument(3, false, DeleteAskSamples);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(SampleData[10].load(), nullptr);
    EXPECT_EQ(SampleData[11].load(), nullptr);    // shared with instrument 4: deleted too
    EXPECT_EQ(u32{SampleHeaders[11].Frames}, 0u); // packed: compare a copy
    // A cleared header is not all zero: its rate returns to the default.
    EXPECT_EQ(SampleHeaders[11].Rate, 44100u);
    EXPECT_TRUE(SampleNames[11].empty());
    EXPECT_EQ(InstrumentUsed[2], 0);
    EXPECT_EQ(Instruments[3].SlotCount, 0);
    EXPECT_EQ(InstrumentEnvelopes[3][EnvVolume].PointCount, 0);
    EXPECT_EQ(InstrumentSlots[3][1].Sample, 0);
    EXPECT_EQ(InstrumentSlots[3][0].Sample, 2); // cleared: slot 0 plays bank sample n - 1
    EXPECT_TRUE(InstrumentNames[3].empty());
    EXPECT_EQ(NumInstruments, 4); // not the last instrument
    // The instrument's voices stop before the engine hears about its samples, so this must be the
    // first call.
    EXPECT_EQ(engine.calls.front(), "stopInstrumentVoices(3)");
    EXPECT_EQ(engine.count("stopVoices(0,10)"), 1);
    // The first number is the kind of item, 2 for a sample and 1 for an instrument. Bank samples
    // give 0 as their instrument.
    EXPECT_TRUE(hooks.called("browserItemDeleted(2,0,10)"));
    EXPECT_TRUE(hooks.called("sampleNumberChanged"));
    EXPECT_TRUE(hooks.called("instrumentNumberChanged"));
    // Instrument 4 is the one still in use. It has no name, so nothing follows the dash.
    EXPECT_TRUE(hooks.called("fillInstrumentList(04 - ; selected 1)"));
    // The browser hears of the instrument after its samples.
    EXPECT_EQ(hooks.calls.back(), "browserItemDeleted(1,3,0)");
}

TEST_F(DeleteTest, TheQuestionDecidesAboutTheSamples) {
    Options[OptConfirmDeleteLinkedSamples] = 1;
    SetLanguage();
    // The answer has to be queued beforehand, because the question comes up inside
    // DeleteInstrument.
    prompter.answers = {MsgAnswer::No};
    DeleteInstrument(3, false, DeleteAskSamples);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Effacer les échantillons associés ?");
    EXPECT_EQ(prompter.shown[0].caption, "Quorvalind");
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Question);
    EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_NE(SampleData[10].load(), nullptr);
    EXPECT_EQ(InstrumentUsed[2], 0); // the instrument goes either way

    prompter.answers = {MsgAnswer::Yes};
    DeleteInstrument(4, false, DeleteAskSamples);
    EXPECT_EQ(SampleData[11].load(), nullptr);
    // The count drops by one and does not search back for the last used instrument: 3 is already
    // gone, yet the result is 3.
    EXPECT_EQ(NumInstruments, 3); // the last instrument
}

TEST_F(DeleteTest, KeepFlagLeavesTheSamplesAndSilentFlagTellsNoWindow) {
    Options[OptConfirmDeleteLinkedSamples] = 1;
    // The keep flag overrides the option that would otherwise bring up the question.
    DeleteInstrument(3, false, DeleteKeepSamples | DeleteSilent);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_NE(SampleData[10].load(), nullptr);
    EXPECT_NE(SampleData[11].load(), nullptr);
    EXPECT_EQ(InstrumentUsed[2], 0);
    EXPECT_TRUE(hooks.calls.empty());

    // This flag deletes the samples unasked although the option is still on. Sample 11 is there to
    // delete because the first call kept it.
    DeleteInstrument(4, false, DeleteWithSamples);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(SampleData[11].load(), nullptr);
}

TEST_F(DeleteTest, AnInstrumentWithoutSampleFramesIsNotAskedAbout) {
    // The option is on, so the missing question can only come from the missing frames.
    Options[OptConfirmDeleteLinkedSamples] = 1;
    Instruments[5].SlotCount = 1;
    InstrumentSlots[5][0].Sample = 30; // no frames, no data
    DeleteInstrument(5, false, DeleteAskSamples);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(engine.count("stopVoices(0,30)"), 1); // deleting a slot without data frees nothing
}

TEST_F(DeleteTest, XMInstrumentDeletesItsSamplesWithData) {
    // XM samples belong to one instrument and are found by instrument and sample number, not
    // through slots into the shared bank.
    XMSampleData[7][2] = AllocSampleData(4);
    XMSampleHeaders[7][2].Size = 4;
    XMSampleHeaders[7][2].Volume = 64;
    XMSampleNames[7][2] = "pad";
    NumInstruments = 7;
    InstrumentUsed[6] = 1;
    DeleteInstrument(7, true, DeleteAskSamples);
    EXPECT_EQ(XMSampleData[7][2].load(), nullptr);
    EXPECT_EQ(XMSampleHeaders[7][2].Volume, 0);
    EXPECT_EQ(XMSampleHeaders[7][2].Rate, 8363);
    EXPECT_TRUE(XMSampleNames[7][2].empty());
    // Again one less than before, although instrument 6 was never marked as used.
    EXPECT_EQ(NumInstruments, 6);
    EXPECT_EQ(engine.count("stopVoices(7,2,xm)"), 1);
    // XM samples without data are passed over, whereas a native slot without data still has its
    // voices stopped.
    EXPECT_EQ(engine.calls.size(), 2u); // the voices of the instrument, then of its one sample with data
    EXPECT_TRUE(hooks.called("xmSampleNumberChanged"));
    EXPECT_TRUE(hooks.called("browserItemDeleted(2,7,2,xm)"));
    EXPECT_TRUE(hooks.called("browserItemDeleted(1,7,0,xm)"));
}

TEST_F(SongTest, DeletingASampleWithoutDataOrTwiceIsHarmless) {
    DeleteSample(0, 40, false, DeleteSilent);
    SampleData[41] = AllocSampleData(16);
    DeleteSample(0, 41, false, 0);
    DeleteSample(0, 41, false, 0);
    EXPECT_EQ(SampleData[41].load(), nullptr);
    // Voices are stopped on both calls, so the stop does not depend on the sample having data.
    EXPECT_EQ(engine.count("stopVoices(0,41)"), 2);
}

TEST_F(SongTest, InstrumentUsesSampleLooksAtTheNoteMap) {
    // The other entries keep their default of slot 0, which is why 0 counts as used below even
    // though SlotCount is 0. The number asked about is compared with the slots in the map, not
    // with the bank samples behind them.
    Instruments[9].NoteMap[95] = 7;
    EXPECT_TRUE(InstrumentUsesSample(9, 7));
    EXPECT_TRUE(InstrumentUsesSample(9, 0));
    EXPECT_FALSE(InstrumentUsesSample(9, 6));
}

} // namespace
} // namespace qv2
