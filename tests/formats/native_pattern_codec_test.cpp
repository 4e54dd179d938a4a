// The native packed pattern: the documented byte forms, round trips, and data that does not fit a block.
#include <gtest/gtest.h>

#include "formats/codecs/native_pattern_codec.h"
#include "pattern_fixtures.h"
#include "support/song_fixture.h"

namespace qv2 {
namespace {

using test::bytes;

// Writes the values from the first byte of one cell and leaves its other bytes as they were, so a
// new block keeps zeros there. A cell has seven bytes; an eighth value would land in the next
// cell.
void setCell(u8* block, int row, int track, std::initializer_list<int> values) {
    u8* cell = reinterpret_cast<u8*>(NativeCell(block, row, track));
    int i = 0;
    for (int v : values) cell[i++] = static_cast<u8>(v);
}

TEST(PackNativePattern, EmptyPatternIsNoData) {
    PatternBlock block = NewPatternBlock();
    setCell(block.get(), 64, 0, {1}); // beyond the rows packed
    EXPECT_TRUE(PackNativeBlock(block.get(), 64, 4).empty());
    EXPECT_TRUE(PackNativeBlock(nullptr, 64, 4).empty());
    // No data is the packed form of a blank pattern, so unpacking it yields a zeroed block rather
    // than a null pointer, which is the answer to refused data.
    PatternBlock zero = UnpackNativePattern({}, 64);
    ASSERT_TRUE(zero);
    EXPECT_TRUE(test::sameBlocks(zero.get(), NewPatternBlock().get()));
}

// Columns are packed one track after the other. An entry starting below $80 is a raw cell of seven
// bytes; from $80 up it is a mask whose low seven bits name the cell bytes that follow; $FF n in
// front repeats the entry over n + 1 rows. In the first case $FF 63 $80 is 64 empty rows, then
// track 1 has $81 5 for row 0 and a run of 63.
TEST(PackNativePattern, DocumentedForms) {
    struct Case {
        const char* what;
        int rows, tracks;
        std::vector<std::pair<int, std::vector<int>>> cells; // row * 100 + track, cell bytes
        std::vector<u8> packed;
    };
    // 0xD4 is $80 + $40 + $10 + $04, so cell bytes 2, 4 and 6 follow in that order. Note 200
    // leaves mask bit 0 clear, hence 0xFE and six bytes instead of a raw cell.
    const Case cases[] = {
        {"an empty column of 64 rows", 64, 2, {{1, {5}}}, bytes({0xFF, 63, 0x80, 0x81, 5, 0xFF, 62, 0x80})},
        {"a cell with every byte set is raw",
         2,
         1,
         {{0, {1, 2, 3, 4, 5, 6, 7}}},
         bytes({1, 2, 3, 4, 5, 6, 7, 0x80})},
        {"a raw cell repeated",
         3,
         1,
         {{0, {97, 2, 3, 4, 5, 6, 7}}, {100, {97, 2, 3, 4, 5, 6, 7}}},
         bytes({0xFF, 1, 97, 2, 3, 4, 5, 6, 7, 0x80})},
        {"a 256-row column of one cell", 256, 1, {}, bytes({0xFF, 255, 0x82, 9})},
        {"mask bits in byte order", 1, 1, {{0, {0, 0, 0x20, 0, 16, 0, 0x0E}}}, bytes({0xD4, 0x20, 16, 0x0E})},
        {"a note of 98 or more is stored as none",
         1,
         1,
         {{0, {200, 2, 3, 4, 5, 6, 7}}},
         bytes({0xFE, 2, 3, 4, 5, 6, 7})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PatternBlock block = NewPatternBlock();
        // A case without cells stands for a full column: byte 1 is 9 in all 256 rows, which packs
        // into one run with mask $82.
        if (c.cells.empty()) {
            for (int r = 0; r < 256; ++r) setCell(block.get(), r, 0, {0, 9});
        }
        for (const auto& [at, values] : c.cells) {
            // A key of 100 is row 1, track 0, and a key of 1 is row 0, track 1.
            u8* cell = reinterpret_cast<u8*>(NativeCell(block.get(), at / 100, at % 100));
            for (std::size_t i = 0; i < values.size(); ++i) cell[i] = static_cast<u8>(values[i]);
        }
        EXPECT_EQ(PackNativeBlock(block.get(), c.rows, c.tracks), c.packed);
    }
}

using PackSongPattern = test::SongTest;

TEST_F(PackSongPattern, NativeOverItsRowsAndTracks) {
    PatternData[7] = AllocPatternBlock();
    setCell(PatternData[7], 1, 1, {3});
    setCell(PatternData[7], 1, 2, {4}); // beyond NumTracks
    PatternRows[7] = 2;
    SetTrackCount(2);
    // Track 0 is a run of two empty rows; track 1 is an empty row and then the 3 in row 1. The 4
    // on track 2 leaves no trace.
    EXPECT_EQ(PackNativePattern(7), bytes({0xFF, 1, 0x80, 0x80, 0x81, 3}));
    EXPECT_TRUE(PackNativePattern(8).empty()) << "no block";
}

TEST(PackNativePattern, RoundTripsRandomPatterns) {
    std::mt19937 rng(11);
    for (int i = 0; i < 300; ++i) {
        // The first four rounds pin the corners: 1 and 256 rows with 32 tracks, then the same with
        // one track.
        const int rows = i < 4 ? (i % 2 ? 256 : 1) : 1 + static_cast<int>(rng() % 256);
        const int tracks = i < 4 ? (i < 2 ? 32 : 1) : 1 + static_cast<int>(rng() % 32);
        PatternBlock block = test::randomPattern(rng, rows, tracks, NativeCellSize, NativeRowSize);
        const std::vector<u8> packed = PackNativeBlock(block.get(), rows, tracks);
        ASSERT_LE(packed.size(), static_cast<std::size_t>(PatternBlockBytes));
        // The track count is not passed on: the data ends after the last packed column, and the
        // columns behind it must stay zero for the whole blocks to compare equal.
        PatternBlock back = UnpackNativePattern(packed, static_cast<u16>(rows));
        ASSERT_TRUE(back) << rows << " rows, " << tracks << " tracks";
        ASSERT_TRUE(test::sameBlocks(back.get(), block.get())) << rows << " rows, " << tracks << " tracks";
    }
}

TEST(UnpackNativePattern, RefusesDataThatDoesNotFitItsBlock) {
    struct Case {
        const char* what;
        u16 rows;
        std::vector<u8> data;
    };
    // With one row per column, each $80 fills a column, so 33 of them need a 33rd track.
    std::vector<u8> tooMany(33, 0x80);
    std::vector<u8> oversize(MaxPackedPatternBytes + 1, 0x80);
    // $FF 4 covers five rows of a four-row column, and two rows followed by $FF 2 come to five as
    // well. Mask $83 announces two bytes but only one is there.
    const Case cases[] = {
        {"a run crossing the end of its column", 4, bytes({0xFF, 4, 0x80})},
        {"a run crossing after some rows", 4, bytes({0x80, 0x80, 0xFF, 2, 0x80})},
        {"more than 32 columns", 1, tooMany},
        {"a mask entry cut short", 4, bytes({0x83, 1})},
        {"a raw entry cut short", 4, bytes({1, 2, 3, 4, 5, 6})},
        {"a repeat code at the end", 4, bytes({0x80, 0xFF})},
        {"a repeat code without its entry", 4, bytes({0x80, 0xFF, 1})},
        {"rows 0", 0, bytes({0x80})},
        {"rows above 256", 257, bytes({0x80})},
        {"more than the packed limit", 256, oversize},
    };
    for (const Case& c : cases) EXPECT_FALSE(UnpackNativePattern(c.data, c.rows)) << c.what;
}

TEST(UnpackNativePattern, FillsThe32ndColumnToItsLastRow) {
    std::vector<u8> data;
    for (int t = 0; t < 32; ++t) data.insert(data.end(), {0xFF, 255, 0x81, static_cast<u8>(t + 1)});
    PatternBlock block = UnpackNativePattern(data, 256);
    ASSERT_TRUE(block);
    EXPECT_EQ(NativeCell(block.get(), 255, 31)->Note, 32);
    EXPECT_EQ(NativeCell(block.get(), 0, 0)->Note, 1);
    // $FF after a repeat code is a mask with every bit set, and data may end inside a column.
    PatternBlock odd = UnpackNativePattern(bytes({0xFF, 1, 0xFF, 1, 2, 3, 4, 5, 6, 7}), 8);
    ASSERT_TRUE(odd);
    // The values 6 and 7 are the last two bytes of the cell, read with the low byte first.
    EXPECT_EQ(u16{NativeCell(odd.get(), 1, 0)->Param}, 0x0706);
    EXPECT_EQ(NativeCell(odd.get(), 2, 0)->Note, 0);
}

} // namespace
} // namespace qv2
