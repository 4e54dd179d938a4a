// The order-list edits of the song header: insert, delete, restart and song length, loop range, pattern
// length and the block of a new pattern.
#include <gtest/gtest.h>

#include <numeric>

#include "core/order_list.h"
#include "core/play_state.h"
#include "core/song_state.h"

namespace qv2 {
namespace {

struct OrderCase {
    const char* name;
    bool insert;
    u16 length, position, restart;
    u16 wantLength, wantPosition, wantRestart;
    int wantAtPosition;    // OrderList[position] afterwards
    int wantAfterPosition; // OrderList[position + 1] afterwards (-1: not checked)
};

class OrderEdit : public ::testing::TestWithParam<OrderCase> {};

TEST_P(OrderEdit, MovesEntriesAndKeepsTheRestartInside) {
    const OrderCase& c = GetParam();
    std::iota(std::begin(OrderList), std::end(OrderList), u8{0}); // entry i holds pattern i
    SongLength = c.length;
    CurPosition = c.position;
    RestartPosition = c.restart;
    CurPattern = 0x77;
    if (c.insert)
        InsertOrderPosition();
    else
        DeleteOrderPosition();
    EXPECT_EQ(SongLength, c.wantLength);
    EXPECT_EQ(CurPosition, c.wantPosition);
    EXPECT_EQ(RestartPosition, c.wantRestart);
    EXPECT_EQ(OrderList[CurPosition], c.wantAtPosition);
    if (c.wantAfterPosition >= 0) {
        EXPECT_EQ(OrderList[CurPosition + 1], c.wantAfterPosition);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OrderEdit,
    ::testing::Values(
        // The current pattern at 3, the old 3 at 4, the restart follows its entry.
        OrderCase{"InsertBeforeRestart", true, 10, 3, 5, 11, 3, 6, 0x77, 3},
        OrderCase{"InsertAfterRestart", true, 10, 7, 5, 11, 7, 5, 0x77, 7},
        // A full list adds nothing, yet the current entry takes the current pattern.
        OrderCase{"InsertFull", true, 256, 10, 20, 256, 10, 20, 0x77, 11},
        OrderCase{"DeleteMiddle", false, 10, 3, 5, 9, 3, 4, 4, 5},
        // The last position of a song whose restart is there: the restart goes to the new last position.
        OrderCase{"DeleteLastAtRestart", false, 10, 9, 9, 9, 8, 8, 8, -1},
        OrderCase{"DeleteOnlyPosition", false, 1, 0, 0, 1, 0, 0, 0, -1}),
    [](const ::testing::TestParamInfo<OrderCase>& param) { return std::string(param.param.name); });

TEST(OrderList, DeleteKeepsTheLastEntry) {
    std::iota(std::begin(OrderList), std::end(OrderList), u8{0});
    SongLength = 256;
    CurPosition = 0;
    DeleteOrderPosition();
    EXPECT_EQ(OrderList[254], 255);
    EXPECT_EQ(OrderList[255], 255);
}

TEST(OrderList, SongLengthAndRestartAreClamped) {
    RestartPosition = 5;
    CurPosition = 7;
    SetSongLength(0);
    EXPECT_EQ(SongLength, 1);
    EXPECT_EQ(RestartPosition, 0);
    EXPECT_EQ(CurPosition, 0);
    SetSongLength(0x300);
    EXPECT_EQ(SongLength, 256);
    SetRestartPosition(300);
    EXPECT_EQ(RestartPosition, 255);
    SetSongLength(4);
    EXPECT_EQ(RestartPosition, 3);
}

TEST(OrderList, LoopEndsPushEachOther) {
    SetLoopStart(4);
    SetLoopEnd(8);
    SetLoopStart(10);
    EXPECT_EQ(LoopEndPosition, 10);
    SetLoopEnd(2);
    EXPECT_EQ(LoopStartPosition, 2);
    EXPECT_EQ(LoopEndPosition, 2);
}

TEST(OrderList, PatternLengthIsClampedBeforeItIsStored) {
    SetPatternLength(3, 0);
    EXPECT_EQ(PatternRows[3], 1);
    SetPatternLength(3, 300);
    EXPECT_EQ(PatternRows[3], 256);
    SetPatternLength(3, 0x40);
    EXPECT_EQ(PatternRows[3], 64);
}

TEST(OrderList, ANewPatternGetsA64RowBlock) {
    ASSERT_EQ(PatternData[5], nullptr);
    PatternRows[5] = 12;
    ASSERT_TRUE(EnsurePatternBlock(5));
    EXPECT_NE(PatternData[5], nullptr);
    EXPECT_EQ(PatternRows[5], 64);
    EXPECT_EQ(NumPatterns, 6);
    // An existing pattern keeps its block and length.
    u8* block = PatternData[5];
    PatternRows[5] = 32;
    ASSERT_TRUE(EnsurePatternBlock(5));
    EXPECT_EQ(PatternData[5], block);
    EXPECT_EQ(PatternRows[5], 32);
}

} // namespace
} // namespace qv2
