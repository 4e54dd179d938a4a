// Volume automation of the tracks and the master through the render: the value at each tick of a row between
// points (rounded to nearest, halves to even), nothing before the first point or after the last, and the row
// it reads being the row whose ticks are playing, also after a break at its first tick.
#include <gtest/gtest.h>

#include "effects_fixture.h"

namespace qv2 {
namespace {

class AutomationTest : public test::EffectsTest {
protected:
    static constexpr int VolumeSlot = 8;

    void SetUp() override {
        EffectsTest::SetUp();
        OpenOutput(100);
        SetTick(10, 4);
        NumTracks = 2;
        for (int p = 0; p < 2; ++p) {
            PatternRows[p] = 8;
            Cell(p, 0, 1);
            OrderList[p] = static_cast<u8>(p);
        }
        SongLength = 2;
        automate(0, 0, {{1, 1000}, {3, 1001}, {5, 3000}, {7, 500}});
        automate(1, 0, {{0, 100}, {3, 200}});
        automate(0, MasterTrack, {{0, 0x4000}, {2, 0x2000}});
    }
    static void automate(int pattern, int track, std::initializer_list<TAutomationPoint> points) {
        if (AutomationData[pattern][track] == nullptr)
            AutomationData[pattern][track] = AllocAutomationBlock();
        AutomationMask[pattern][track] = 1u << VolumeSlot;
        TAutomationEnvelope& e = AutomationData[pattern][track]->Slots[VolumeSlot];
        e.PointCount = static_cast<u32>(points.size());
        int k = 0;
        for (const TAutomationPoint& p : points) e.Points[k++] = p;
    }
    // The volume of `track` after each of `ticks` ticks, from the start of the song.
    std::vector<int> trace(int ticks, int track) {
        TrackSettings[0].Volume = 7777;
        TrackSettings[MasterTrack].Volume = 0x8000;
        Play(PlaySong);
        std::vector<int> volumes;
        for (int i = 0; i < ticks; ++i) {
            Render(10, 10);
            volumes.push_back(TrackSettings[track].Volume);
        }
        StopPlay();
        return volumes;
    }
};

TEST_F(AutomationTest, ValuesPerTickBetweenPointsAndNothingOutsideThem) {
    const std::vector<int> expected = {
        7777, 7777, 7777, 7777, // row 0: before the first point
        1000, 1000, 1000, 1000, // row 1: 1000 + 1 x t / 8 rounds to 1000 up to t = 4 (1000.5, halves to even)
        1000, 1001, 1001, 1001, // row 2: 1000.625, 1000.75, 1000.875
        1001, 1251, 1501, 1751, // row 3: towards 3000 at row 5
        2000, 2250, 2500, 2750, // row 4: 2000.5 to even
        3000, 2688, 2375, 2062, // row 5: towards 500 at row 7 (3000 - 312.5 t)
        1750, 1438, 1125, 812,  // row 6
        500,  500,  500,  500,  // row 7: the last point's row
    };
    EXPECT_EQ(trace(32, 0), expected);
    const std::vector<int> master = trace(12, MasterTrack);
    EXPECT_EQ(master[0], 0x4000);
    EXPECT_EQ(master[6], 0x3000 - 0x800); // row 1, tick 2: t = 6 of 8
    EXPECT_EQ(master[11], 0x2000);        // after the last point it holds
}

// A break at a row's first tick moves PlayPattern and PlayRow to where the row advance will land; the rest
// of the row still plays its own automation, not the next pattern's.
TEST_F(AutomationTest, ABreakDoesNotMoveTheAutomationOfTheRowStillPlaying) {
    FT(0, 3, 1, 13, 0x02); // row 3: break to row 2 of the next position
    const std::vector<int> volumes = trace(20, 0);
    const std::vector<int> row3(volumes.begin() + 12, volumes.begin() + 16);
    EXPECT_EQ(row3, (std::vector<int>{1001, 1251, 1501, 1751}));
    EXPECT_EQ(volumes[16], 167); // then pattern 1, row 2: 100 + 100 x 8 / 12
}

} // namespace
} // namespace qv2
