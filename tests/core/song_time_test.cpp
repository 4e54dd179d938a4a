// The song-time walker.
#include <gtest/gtest.h>

#include "core/audio_settings.h"
#include "core/song_blocks.h"
#include "core/song_state.h"
#include "core/song_time.h"
#include "support/song_fixture.h"

namespace qv2 {
namespace {

using test::SongTest;

constexpr u32 RowFrames = 6 * 882; // a row at the defaults, 44.1 kHz

class SongTimeTest : public SongTest {
protected:
    // A FastTracker command in a native cell.
    static void ft(int pattern, int row, int track, u8 effect, u8 param) {
        if (!PatternData[pattern]) PatternData[pattern] = AllocPatternBlock();
        TPatternCell* c = NativeCell(PatternData[pattern], row, track);
        c->Effect = 0;
        c->Param = static_cast<u16>(effect << 8 | param);
    }
    static TSongTimeState defaults(u16 position = 0) {
        TSongTimeState s{};
        s.Speed = 6;
        s.RowsPerBeat = 4;
        s.TickLen = 882;
        s.Position = position;
        return s;
    }
};

TEST_F(SongTimeTest, AnEmptyPatternPlaysRowsTimesSpeedTimesTick) {
    TSongTimeState s = defaults();
    EXPECT_EQ(AdvanceSongTime(s, 44100, 0, 0), 64u * RowFrames); // 338,688
    EXPECT_EQ(PositionLengths[0], 338688u);
    EXPECT_EQ(s.Position, 1);

    s = defaults();
    EXPECT_EQ(AdvanceSongTime(s, 44100, 10, 20), 10u * RowFrames);
    EXPECT_EQ(AdvanceSongTime(s, 44100, 5, 5), 0u);
}

TEST_F(SongTimeTest, XMTempoCommandSetsTheTickAtTheOutputRate) {
    ModuleMode = 1;
    XMCell(PatternData[0], 0, 3)->Effect = 15;
    XMCell(PatternData[0], 0, 3)->Param = 0x20;
    TSongTimeState s = defaults();
    s.TickLen = 960;
    EXPECT_EQ(AdvanceSongTime(s, 48000, 0, 0), 64u * 6 * 3750);
    EXPECT_EQ(s.TickLen, 3750u);
}

TEST_F(SongTimeTest, SpeedCommandAndIgnoredCommands) {
    ft(0, 0, 0, 15, 3); // speed 3 from row 0
    ft(0, 1, 1, 15, 0); // F00 does nothing
    TPatternCell* it = NativeCell(PatternData[0], 2, 2);
    it->Effect = 0x10; // an Impulse Tracker command is not followed
    it->Param = 0x0101;
    NativeCell(PatternData[0], 3, 2)->Effect = 0x0F;
    NativeCell(PatternData[0], 3, 2)->Param = 0x0F01;
    ft(0, 4, 16, 15, 1);   // beyond NumTracks
    ft(0, 5, 0, 14, 0xF3); // EF3 is no pattern delay
    TSongTimeState s = defaults();
    EXPECT_EQ(AdvanceSongTime(s, 44100, 0, 0), 64u * 3 * 882);
}

TEST_F(SongTimeTest, BreakEndsThePatternAndDelayAddsRows) {
    ft(0, 9, 0, 13, 0x20); // D: the pattern ends after row 9; its row is not followed
    ft(0, 2, 5, 14, 0xE3); // EE3: three more rows' time
    TSongTimeState s = defaults();
    EXPECT_EQ(AdvanceSongTime(s, 44100, 0, 0), (10u + 3) * RowFrames);
    EXPECT_EQ(s.Position, 1);
}

TEST_F(SongTimeTest, JumpsForwardContinueAfterTheTargetAndBackwardJumpsAreIgnored) {
    SongLength = 6;
    ft(0, 3, 0, 11, 0); // B to the current position: ends the pattern
    for (int p = 1; p < 6; ++p) OrderList[p] = 1;
    ft(1, 7, 0, 11, 4); // from position 1: jump to 4, walk continues at 5
    TSongTimeState s = defaults();
    EXPECT_EQ(AdvanceSongTime(s, 44100, 0, 0), 4u * RowFrames);
    EXPECT_EQ(s.Position, 1);

    PositionLengths[2] = PositionLengths[3] = PositionLengths[4] = 77;
    SongTimeTo(1, SongLength);
    EXPECT_EQ(PositionLengths[1], 8u * RowFrames);
    EXPECT_EQ(PositionLengths[2], 77u);             // skipped positions keep what they held
    EXPECT_EQ(PositionLengths[4], 77u);             // the target itself is not walked
    EXPECT_EQ(PositionLengths[5], 64u * RowFrames); // its B 4 now points backwards

    s = defaults(5);
    ft(1, 0, 1, 11, 2); // backwards from position 5: ignored, row 7's B 4 also lies behind
    EXPECT_EQ(AdvanceSongTime(s, 44100, 0, 0), 64u * RowFrames);
    EXPECT_EQ(s.Position, 6);
}

TEST_F(SongTimeTest, PatternLoopRepeatsItsRows) {
    ft(0, 4, 0, 14, 0x60); // loop start at row 4
    ft(0, 7, 0, 14, 0x62); // back twice: rows 4..7 play three times
    TSongTimeState s = defaults();
    EXPECT_EQ(AdvanceSongTime(s, 44100, 0, 0), (64u + 2 * 4) * RowFrames);
    EXPECT_EQ(s.LoopActive, 0);
    EXPECT_EQ(s.LoopCount, 0);
    EXPECT_EQ(s.LoopRow, 4);
}

TEST_F(SongTimeTest, ALoopCommandWithoutStartIsIgnored) {
    ft(0, 7, 0, 14, 0x62);
    TSongTimeState s = defaults();
    EXPECT_EQ(AdvanceSongTime(s, 44100, 0, 0), 64u * RowFrames);
}

TEST_F(SongTimeTest, APartialWalkRunsAPendingLoopOutWithinThePattern) {
    ft(0, 4, 0, 14, 0x60);
    ft(0, 7, 0, 14, 0x62);
    TSongTimeState s = defaults();
    // Up to row 6 only: the loop has not jumped yet, so the walk stops at row 5.
    EXPECT_EQ(AdvanceSongTime(s, 44100, 0, 6), 6u * RowFrames);
    EXPECT_EQ(s.LoopActive, 1);
    EXPECT_EQ(s.LoopCount, 0);

    // With a loop pending (it jumps back once more), the walk goes on until the loop has run out.
    s = defaults();
    s.LoopActive = 1;
    s.LoopCount = 2;
    s.LoopRow = 4;
    EXPECT_EQ(AdvanceSongTime(s, 44100, 4, 6), (4u + 4) * RowFrames);
    EXPECT_EQ(s.LoopActive, 0);
}

TEST_F(SongTimeTest, LoopCommandsThatReArmEachOtherEndWithoutHanging) {
    // Row 6 ends the loop and re-arms it at once; row 7 loops back to it forever.
    ft(0, 5, 0, 14, 0x60);
    ft(0, 6, 0, 14, 0x61);
    ft(0, 6, 1, 14, 0x60);
    ft(0, 7, 0, 14, 0x61);
    TSongTimeState s = defaults();
    EXPECT_GT(AdvanceSongTime(s, 44100, 0, 0), 64u * RowFrames);
    EXPECT_EQ(s.Position, 1);
}

TEST_F(SongTimeTest, LongWalksSaturateInsteadOfWrapping) {
    TSongTimeState s = defaults();
    s.Speed = 255;
    s.TickLen = 0xFFFFFFF0u;
    EXPECT_EQ(AdvanceSongTime(s, 44100, 0, 0), 0xFFFFFFFFu);
}

TEST_F(SongTimeTest, PatternsWithoutBlockWalkAsNothingAndAdvance) {
    SongLength = 3;
    OrderList[1] = 9;
    SongTimeTo(0, SongLength);
    EXPECT_EQ(PositionLengths[0], 64u * RowFrames);
    EXPECT_EQ(PositionLengths[1], 0u);
    EXPECT_EQ(PositionLengths[2], 64u * RowFrames);
}

} // namespace
} // namespace qv2
