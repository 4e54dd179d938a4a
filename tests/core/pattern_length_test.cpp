// Doubling and halving patterns.
#include <gtest/gtest.h>

#include <string>

#include "core/song_blocks.h"
#include "core/song_state.h"
#include "support/song_fixture.h"

namespace qv2 {
namespace {

using test::SongTest;

// Marks every row of pattern 0 with its row number + 1 in its first byte and its last track's byte.
void markRows(int rowSize) {
    for (int r = 0; r < MaxRows; ++r) {
        PatternData[0][r * rowSize] = static_cast<u8>(r + 1);
        PatternData[0][r * rowSize + rowSize - 1] = static_cast<u8>(r + 1);
    }
}

struct LengthCase {
    const char* name;
    bool xm;
    u8 expand;
    u16 rowsBefore;
    u16 rowsAfter;
    // Expected first byte of rows 0..5 and of row 200 afterwards.
    u8 row[6];
    u8 row200;
};

class PatternLengthTest : public SongTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(PatternLengthTest, MovesRowsAndCountsThem) {
    const LengthCase& c = GetParam();
    const int rowSize = c.xm ? XMRowSize : NativeRowSize;
    markRows(rowSize);
    PatternRows[0] = c.rowsBefore;
    ChangePatternLength(0, c.xm, c.expand);
    EXPECT_EQ(PatternRows[0], c.rowsAfter);
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(PatternData[0][r * rowSize], c.row[r]) << "row " << r;
        EXPECT_EQ(PatternData[0][r * rowSize + rowSize - 1], c.row[r]) << "row " << r;
    }
    EXPECT_EQ(PatternData[0][200 * rowSize], c.row200);
}

INSTANTIATE_TEST_SUITE_P(Table, PatternLengthTest,
                         ::testing::Values(
                             // Expand: the whole block moves, odd rows empty.
                             LengthCase{"ExpandNative128", false, 1, 128, 256, {1, 0, 2, 0, 3, 0}, 101},
                             LengthCase{"ExpandXM64", true, 1, 64, 128, {1, 0, 2, 0, 3, 0}, 101},
                             // A pattern above 128 rows cannot double.
                             LengthCase{"Expand129Refused", false, 1, 129, 129, {1, 2, 3, 4, 5, 6}, 201},
                             // Shrink: even rows kept, rows 128 on emptied.
                             LengthCase{"HalveNative3", false, 0, 3, 1, {1, 3, 5, 7, 9, 11}, 0},
                             LengthCase{"HalveXM256", true, 0, 256, 128, {1, 3, 5, 7, 9, 11}, 0},
                             LengthCase{"Halve1Refused", false, 0, 1, 1, {1, 2, 3, 4, 5, 6}, 201},
                             // Any other request does nothing.
                             LengthCase{"OtherRequestIgnored", false, 2, 64, 64, {1, 2, 3, 4, 5, 6}, 201}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SongTest, APatternWithoutBlockIsLeftAlone) {
    PatternRows[5] = 64;
    ChangePatternLength(5, false, 1);
    EXPECT_EQ(PatternRows[5], 64);
}

} // namespace
} // namespace qv2
