// The XM packed pattern: the documented byte forms, round trips, and data that does not fit a block.
#include <gtest/gtest.h>

#include "formats/codecs/xm_pattern_codec.h"
#include "pattern_fixtures.h"
#include "support/song_fixture.h"

namespace qv2 {
namespace {

using test::bytes;

using PackSongPattern = test::SongTest;

// Cells are packed row by row, so the note at row 1, track 3 comes after 4 + 3 = 7 empty cells of
// one byte each. It takes two bytes, the mask 0x81 and the note, which is why 64 * 4 cells give
// 257 bytes.
TEST_F(PackSongPattern, XMOneNoteInFourTracksIsAnEntryPerCell) {
    PatternData[2] = AllocPatternBlock();
    XMCell(PatternData[2], 1, 3)->Note = 49;
    PatternRows[2] = 64;
    std::vector<u8> expected(7, 0x80); // row 0 and the first three cells of row 1
    expected.insert(expected.end(), {0x81, 49});
    expected.resize(64 * 4 + 1, 0x80);
    EXPECT_EQ(PackXMPattern(2, 4), expected);
    EXPECT_TRUE(PackXMPattern(3, 4).empty()) << "no block";
}

TEST(PackXMPattern, DocumentedForms) {
    PatternBlock block = NewPatternBlock();
    EXPECT_TRUE(PackXMBlock(block.get(), 64, 8).empty()) << "an empty pattern is no data";
    *XMCell(block.get(), 0, 0) = {97, 2, 3, 4, 5}; // every byte set: raw
    *XMCell(block.get(), 0, 1) = {0, 0, 0x50, 0, 9};
    *XMCell(block.get(), 1, 0) = {98, 2, 0, 0, 0}; // no note
    // A mask byte has bit 7 set and bits 0 to 4 for the fields that follow: volume and parameter
    // are 0x04 + 0x10, hence 0x94. Note 98 is past the key-off 97 and is dropped, leaving 0x82 and
    // the instrument.
    EXPECT_EQ(PackXMBlock(block.get(), 2, 2), bytes({97, 2, 3, 4, 5, 0x94, 0x50, 9, 0x82, 2, 0x80}));
}

TEST(PackXMPattern, RoundTripsRandomPatterns) {
    std::mt19937 rng(13);
    for (int i = 0; i < 300; ++i) {
        const int rows = i < 2 ? 256 : 1 + static_cast<int>(rng() % 256);
        const int tracks = i < 2 ? 32 : 1 + static_cast<int>(rng() % 32);
        PatternBlock block = test::randomPattern(rng, rows, tracks, XMCellSize, XMRowSize);
        const std::vector<u8> packed = PackXMBlock(block.get(), rows, tracks);
        ASSERT_LE(packed.size(), static_cast<std::size_t>(XMPatternBytes));
        // The unpacker is given the tracks only and finds the rows from the data itself.
        PatternBlock back = UnpackXMPattern(packed, static_cast<u16>(tracks));
        ASSERT_TRUE(back);
        ASSERT_TRUE(test::sameBlocks(back.get(), block.get())) << rows << " rows, " << tracks << " tracks";
    }
}

// 513 cells in 2 tracks are one more than 256 rows hold; the mask 0x9F promises five bytes and
// gets four; a raw entry needs five bytes and has four.
TEST(UnpackXMPattern, RefusesDataThatDoesNotFitItsBlock) {
    struct Case {
        const char* what;
        u16 tracks;
        std::vector<u8> data;
    };
    const Case cases[] = {
        {"no tracks", 0, bytes({0x80})},
        {"33 tracks", 33, bytes({0x80})},
        {"more than 256 rows", 2, std::vector<u8>(513, 0x80)},
        {"a mask entry cut short", 4, bytes({0x80, 0x9F, 1, 2, 3, 4})},
        {"a raw entry cut short", 4, bytes({1, 2, 3, 4})},
        {"more than the packed limit", 32, std::vector<u8>(MaxPackedPatternBytes + 1, 0x80)},
    };
    for (const Case& c : cases) EXPECT_FALSE(UnpackXMPattern(c.data, c.tracks)) << c.what;
    PatternBlock full = UnpackXMPattern(std::vector<u8>(512, 0x80), 2);
    EXPECT_TRUE(full) << "exactly 256 rows fit";
}

TEST(UnpackXMPattern, ContinuesAtTheNextRowAfterTheTracks) {
    // Mask bits above 4 carry no field.
    PatternBlock block = UnpackXMPattern(bytes({0x81, 10, 0xE8, 7, 0x82, 3}), 2);
    // 0xE8 has bits 5 and 6 set as well; only 0x08, the effect, takes a byte from the data. The
    // third entry then starts row 1, as a row has 2 tracks.
    ASSERT_TRUE(block);
    EXPECT_EQ(XMCell(block.get(), 0, 0)->Note, 10);
    EXPECT_EQ(XMCell(block.get(), 0, 1)->Effect, 7);
    EXPECT_EQ(XMCell(block.get(), 1, 0)->Instrument, 3);
    EXPECT_EQ(XMCell(block.get(), 0, 2)->Instrument, 0) << "the rest of the row stays 0";
}

} // namespace
} // namespace qv2
