// Auto range and Apply to all of the instrument editor's tools menu.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/instrument_mapping.h"
#include "core/song_state.h"
#include "support/song_fixture.h"

namespace qv2 {
namespace {

using test::SongTest;

constexpr u8 Ins = 3;

// The note map as runs "first-last:entry".
std::string mapRuns() {
    const u8* map = Instruments[Ins].NoteMap;
    std::string out;
    int start = 1;
    for (int n = 2; n <= 97; ++n) {
        if (n <= 96 && map[n - 1] == map[start - 1]) continue;
        out += (out.empty() ? "" : " ") + std::to_string(start) + "-" + std::to_string(n - 1) + ":" +
               std::to_string(map[start - 1]);
        start = n;
    }
    return out;
}

class MappingTest : public SongTest {
protected:
    // Native slots naming bank samples 1.. with the given base notes (negative: a sample without data).
    void nativeSlots(std::vector<int> baseNotes) {
        Instruments[Ins].SlotCount = static_cast<u16>(baseNotes.size());
        for (std::size_t i = 0; i < baseNotes.size(); ++i) {
            const int s = static_cast<int>(i) + 1;
            InstrumentSlots[Ins][i].Sample = static_cast<u8>(s);
            SampleHeaders[s].BaseNote = static_cast<u8>(std::abs(baseNotes[i]));
            SampleHeaders[s].Size = baseNotes[i] > 0 ? 100 : 0;
        }
        std::fill(std::begin(Instruments[Ins].NoteMap), std::end(Instruments[Ins].NoteMap), u8{63});
    }
};

TEST_F(MappingTest, AutoRangeSplitsHalfwayBetweenBaseNotes) {
    struct Case {
        std::vector<int> baseNotes;
        std::string map;
    };
    const Case cases[] = {
        {{49, 61}, "1-54:0 55-96:1"},
        {{61, 49}, "1-54:1 55-96:0"},
        {{49, 49}, "1-96:1"},              // equal keys: the first gets nothing
        {{37, -49, 61}, "1-42:0 43-96:2"}, // slot 1 holds no data: the next range starts after slot 0's
        {{25, 49, 73}, "1-36:0 37-60:1 61-96:2"},
        {{1, 200}, "1-96:0"}, // the ranges run past note 96: only 1..96 written
    };
    for (const Case& c : cases) {
        nativeSlots(c.baseNotes);
        EXPECT_TRUE(AutoRange(Ins, false));
        EXPECT_EQ(mapRuns(), c.map) << c.baseNotes.size() << " samples from " << c.baseNotes[0];
    }
}

TEST_F(MappingTest, AutoRangeNeedsTwoSamples) {
    nativeSlots({49});
    EXPECT_FALSE(AutoRange(Ins, false));
    EXPECT_EQ(mapRuns(), "1-96:63");
}

TEST_F(MappingTest, AutoRangeCountsNativeSlotsUpToTheLastNamingASample) {
    nativeSlots({49, 61, 73});
    InstrumentSlots[Ins][2].Sample = 0; // the last slot names bank sample 0: left out
    EXPECT_TRUE(AutoRange(Ins, false));
    EXPECT_EQ(mapRuns(), "1-54:0 55-96:1");
}

TEST_F(MappingTest, AutoRangeInXMModeSplitsByTheShownBaseNote) {
    Instruments[Ins].SlotCount = 2;
    XMSampleHeaders[Ins][0].Size = XMSampleHeaders[Ins][1].Size = 10;
    struct Case {
        int first, second;
        std::string map;
    };
    const Case cases[] = {
        {0, -12, "1-54:0 55-96:1"},  // base notes 49 and 61, as native
        {-12, 0, "1-54:1 55-96:0"},  // the sample with the lower base note plays the lower notes
        {96, -96, "1-48:0 49-96:1"}, // keys -47 and 145: cut to the map
        {100, 90, "1-96:1"},         // both below note 1: the first range is empty
    };
    for (const Case& c : cases) {
        XMSampleHeaders[Ins][0].RelativeNote = static_cast<s8>(c.first);
        XMSampleHeaders[Ins][1].RelativeNote = static_cast<s8>(c.second);
        EXPECT_TRUE(AutoRange(Ins, true));
        EXPECT_EQ(mapRuns(), c.map) << c.first << " " << c.second;
    }
    // Nothing beside the map was written.
    EXPECT_EQ(Instruments[Ins].SlotCount, 2);
    EXPECT_EQ(Instruments[Ins].VibratoType, 0);
}

class ApplyTest : public SongTest {
protected:
    void SetUp() override {
        SongTest::SetUp();
        Instruments[Ins].SlotCount = 3;
        const u8 samples[3] = {10, 11, 11}; // two slots name one sample
        const u32 frames[2] = {1000, 50};
        for (int i = 0; i < 3; ++i) {
            InstrumentSlots[Ins][i] = {samples[i], static_cast<u8>(100 + i), static_cast<s8>(-i), {}};
        }
        for (int s = 0; s < 2; ++s) SampleHeaders[10 + s].Frames = frames[s];
        SampleHeaders[10].LoopType = 1;
        SampleHeaders[10].LoopStart = 200;
        SampleHeaders[10].LoopEnd = 900;
    }
};

TEST_F(ApplyTest, VolumeAndPitchOfTheCurrentSlotGoToEverySlot) {
    EXPECT_TRUE(ApplyToAllSlots(Ins, ApplyToAll::Volume, false, 1, 0));
    EXPECT_TRUE(ApplyToAllSlots(Ins, ApplyToAll::FinePitch, false, 2, 0));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(InstrumentSlots[Ins][i].Volume, 101);
        EXPECT_EQ(InstrumentSlots[Ins][i].FinePitch, -2);
    }
    EXPECT_FALSE(ApplyToAllSlots(Ins, ApplyToAll::Volume, true, 1, 0)); // native only
}

TEST_F(ApplyTest, TheLoopIsCorrectedForShorterSamples) {
    EXPECT_TRUE(ApplyToAllSlots(Ins, ApplyToAll::Loop, false, 0, 0));
    // Sample 11 (50 frames): start 200 → 49, end 900 → 50 (its frames), still after the start: on.
    EXPECT_EQ(SampleHeaders[11].LoopStart, 49u);
    EXPECT_EQ(SampleHeaders[11].LoopEnd, 50u);
    EXPECT_EQ(SampleHeaders[11].LoopType, 1);
    EXPECT_EQ(SampleHeaders[10].LoopEnd, 900u);

    // An end not after the start switches the loop off; an end below the start rises to it.
    SampleHeaders[10].LoopStart = 500;
    SampleHeaders[10].LoopEnd = 20;
    EXPECT_TRUE(ApplyToAllSlots(Ins, ApplyToAll::Loop, false, 0, 0));
    EXPECT_EQ(SampleHeaders[11].LoopStart, 49u);
    EXPECT_EQ(SampleHeaders[11].LoopEnd, 49u);
    EXPECT_EQ(SampleHeaders[11].LoopType, 0);
}

TEST_F(ApplyTest, XMLoopGoesToEverySampleWithFrames) {
    TXMSampleHeader* h = XMSampleHeaders[Ins];
    h[0] = {};
    h[0].Frames = 400;
    h[0].LoopType = 2;
    h[0].LoopStart = 100;
    h[0].LoopEnd = 300;
    h[5].Frames = 200;
    h[9].Frames = 0;
    EXPECT_TRUE(ApplyToAllSlots(Ins, ApplyToAll::Loop, true, 0, 0));
    EXPECT_EQ(h[5].LoopType, 2);
    EXPECT_EQ(h[5].LoopStart, 100u);
    EXPECT_EQ(h[5].LoopEnd, 200u);
    EXPECT_EQ(h[9].LoopType, 0); // no frames: untouched
    EXPECT_EQ(h[9].LoopEnd, 0u);
}

TEST_F(ApplyTest, FewerThanTwoSlotsDoNothing) {
    Instruments[Ins].SlotCount = 1;
    for (ApplyToAll what : {ApplyToAll::Volume, ApplyToAll::FinePitch, ApplyToAll::Loop}) {
        EXPECT_FALSE(ApplyToAllSlots(Ins, what, false, 1, 0));
        EXPECT_FALSE(ApplyToAllSlots(Ins, what, true, 1, 0));
    }
    EXPECT_EQ(InstrumentSlots[Ins][0].Volume, 100);
    EXPECT_EQ(SampleHeaders[11].LoopType, 0);
}

} // namespace
} // namespace qv2
