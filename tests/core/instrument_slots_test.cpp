// The instrument editor's slot-list edits and the add-samples dialog's Add and Replace, on the song tables.
#include <gtest/gtest.h>

#include <vector>

#include "core/instrument_slots.h"
#include "core/song_state.h"
#include "support/song_fixture.h"

namespace qv2 {
namespace {

using test::SongTest;

constexpr u8 Ins = 5;

class SlotsTest : public SongTest {
protected:
    // Bank samples 1..9 hold frames; 0 and 20 do not.
    void SetUp() override {
        SongTest::SetUp();
        for (int s = 1; s <= 9; ++s) SampleHeaders[s].Frames = 100;
    }
    void setSlots(std::vector<u8> samples) {
        Instruments[Ins].SlotCount = static_cast<u16>(samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i) InstrumentSlots[Ins][i].Sample = samples[i];
    }
    std::vector<u8> slotSamples() const {
        std::vector<u8> out;
        for (int i = 0; i < Instruments[Ins].SlotCount; ++i) out.push_back(InstrumentSlots[Ins][i].Sample);
        return out;
    }
};

TEST_F(SlotsTest, EditingAValueOfASlotBeyondTheListGrowsIt) {
    ASSERT_EQ(Instruments[Ins].SlotCount, 0);
    SetSlotVolume(Ins, 0, 300);
    EXPECT_EQ(Instruments[Ins].SlotCount, 1);
    EXPECT_EQ(InstrumentSlots[Ins][0].Volume, 255); // clamped
    EXPECT_EQ(InstrumentUsed[Ins - 1], 1);
    EXPECT_EQ(hooks.count("fillInstrumentList"), 1);

    hooks.clear();
    SetSlotFinePitch(Ins, 0, -200);
    EXPECT_EQ(InstrumentSlots[Ins][0].FinePitch, -128);
    EXPECT_EQ(hooks.count("fillInstrumentList"), 0); // slot 0 is in the list now

    SetSlotFinePitch(Ins, 3, 5);
    EXPECT_EQ(Instruments[Ins].SlotCount, 4);
    SetSlotVolume(0, 0, 1); // instrument 0 does not exist
    SetSlotVolume(Ins, NumSlots, 1);
    EXPECT_EQ(Instruments[Ins].SlotCount, 4);
}

TEST_F(SlotsTest, RemovingTheLastSlotOnlyShortensTheList) {
    setSlots({1, 2, 3});
    Instruments[Ins].NoteMap[0] = 2;
    EXPECT_TRUE(RemoveSlot(Ins, 2));
    EXPECT_EQ(slotSamples(), (std::vector<u8>{1, 2}));
    EXPECT_EQ(Instruments[Ins].NoteMap[0], 2);
    EXPECT_FALSE(RemoveSlot(Ins, 2)); // beyond the list
}

TEST_F(SlotsTest, RemovingAMiddleSlotRenumbersTheNoteMap) {
    setSlots({1, 2, 3, 4});
    InstrumentSlots[Ins][2].Volume = 77;
    TInstrument& ins = Instruments[Ins];
    ins.NoteMap[0] = 0;
    ins.NoteMap[1] = 1; // the removed slot
    ins.NoteMap[2] = 2;
    ins.NoteMap[3] = 3;
    EXPECT_TRUE(RemoveSlot(Ins, 1));
    EXPECT_EQ(slotSamples(), (std::vector<u8>{1, 3, 4}));
    EXPECT_EQ(InstrumentSlots[Ins][1].Volume, 77); // the slot moved whole
    // Notes of the higher slots keep their samples; the removed slot's notes name the slot that moved in.
    EXPECT_EQ(ins.NoteMap[0], 0);
    EXPECT_EQ(ins.NoteMap[1], 1);
    EXPECT_EQ(ins.NoteMap[2], 1);
    EXPECT_EQ(ins.NoteMap[3], 2);
}

TEST_F(SlotsTest, AddFillsEmptySlotsWithTheFirstSampleAndAppendsEach) {
    setSlots({1, 2, 20}); // slot 2 names a sample without frames
    hooks.clear();
    const std::vector<u8> picked{5, 7};
    AddSamplesToSlots(Ins, picked);
    EXPECT_EQ(slotSamples(), (std::vector<u8>{1, 2, 5, 5, 7}));
    EXPECT_EQ(InstrumentUsed[Ins - 1], 1);
    EXPECT_EQ(hooks.count("fillInstrumentList"), 1); // the instrument was not in the list before
}

TEST_F(SlotsTest, AddStopsAtSixtyFourSlots) {
    setSlots(std::vector<u8>(63, 1));
    const std::vector<u8> picked{5, 7, 9};
    AddSamplesToSlots(Ins, picked);
    EXPECT_EQ(Instruments[Ins].SlotCount, 64);
    EXPECT_EQ(InstrumentSlots[Ins][63].Sample, 5);
    for (int i = 0; i < 63; ++i) EXPECT_EQ(InstrumentSlots[Ins][i].Sample, 1);
}

TEST_F(SlotsTest, ReplaceAndAnEmptyAddChangeOnlyWhatTheyName) {
    setSlots({1, 2});
    AddSamplesToSlots(Ins, {});
    EXPECT_EQ(slotSamples(), (std::vector<u8>{1, 2}));
    ReplaceSlotSample(Ins, 1, 9);
    EXPECT_EQ(slotSamples(), (std::vector<u8>{1, 9}));
}

} // namespace
} // namespace qv2
