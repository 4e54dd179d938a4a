// Scream Tracker 3 pattern data into XM-mode cells: notes, volumes, the command table with its slide
// memory, the 64-row limit and damaged data.
#include <gtest/gtest.h>

#include "formats/codecs/s3m_pattern_decoder.h"
#include "pattern_fixtures.h"

namespace qv2 {
namespace {

using test::bytes;

// Feeds packed S3M pattern bytes to UnpackS3MPattern and reads the resulting cells, and tests the
// command translation on its own through ConvertS3MCommand. In the packed data a 0 ends a row, and
// another byte opens an entry: its low five bits are the channel, $20 announces note and
// instrument, $40 a volume, $80 a command and its parameter. The caller passes in the highest
// channel and gets it back updated. Slide commands also depend on an S3MSlideMemory, which carries
// parameters from one row to a later one.
TEST(UnpackS3MPattern, NotesInstrumentsAndVolumes) {
    // Channel 2: note C-4 ($40) instrument 3 volume 64; channel 5: note off; channel 1: volume 65 and 200.
    const std::vector<u8> data = {0x62, 0x40, 3, 64, 0x25, 254, 0, 0, 0x41, 65, 0, 0x41, 200, 0};
    // The first entry byte, $62, is $40 + $20 + 2: a note, an instrument and a volume for channel
    // 2. Rows 1 and 2 have just a volume on channel 1, $41.
    u16 highest = 1;
    PatternBlock block = UnpackS3MPattern(data, highest);
    ASSERT_TRUE(block);
    EXPECT_EQ(highest, 5);
    const TXMPatternCell c = *XMCell(block.get(), 0, 2);
    // The high nibble is the octave and the low one the semitone: $40 gives 4 * 12 + 0 + 1 = 49.
    EXPECT_EQ(c.Note, 49);
    EXPECT_EQ(c.Instrument, 3);
    // Volumes up to 64 are stored with $10 added, so 64 becomes $50.
    EXPECT_EQ(c.Volume, 0x50);
    EXPECT_EQ(XMCell(block.get(), 0, 5)->Note, 97);
    EXPECT_EQ(XMCell(block.get(), 1, 1)->Volume, 65 + 0x40);
    // 200 + $40 is 264, which no longer fits a byte, and the cell gets $FF instead of a wrapped 8.
    EXPECT_EQ(XMCell(block.get(), 2, 1)->Volume, 0xFF);
}

TEST(UnpackS3MPattern, NotesOutsideTheNativeRangeAreNone) {
    // $7B is octave 7, semitone 11, so 7 * 12 + 11 + 1 = 96, the highest note. $7C has a semitone
    // of 12, which doesn't exist. $80 would come out as 97, the value for note off, so octaves
    // from 8 up must be caught before they reach the cell.
    const std::pair<int, int> cases[] = {{0x00, 1}, {0x7B, 96}, {0x7C, 0}, {0x80, 0}, {0xA5, 0}, {255, 0}};
    for (auto [n, note] : cases) {
        u16 highest = 0;
        PatternBlock block = UnpackS3MPattern(bytes({0x20, n, 1, 0}), highest);
        ASSERT_TRUE(block);
        EXPECT_EQ(XMCell(block.get(), 0, 0)->Note, note) << n;
    }
}

TEST(ConvertS3MCommand, CommandTable) {
    struct Case {
        char command;
        int param, effect, effectParam;
    };
    // Dropped commands give 0, 0, while J keeps effect 0 with its parameter, since that pair is
    // the arpeggio. Q43 keeps just the interval 3 and loses its volume change. S8C becomes panning
    // $C0, the nibble times 16. In D, an F in one nibble beside a nonzero other makes a fine
    // slide: DF3 gives $0E, $B3, but D0F stays a normal slide by 15.
    const Case cases[] = {
        {'A', 6, 0x0F, 6},
        {'B', 2, 0x0B, 2},
        {'C', 0x10, 0x0D, 0x10},
        {'G', 9, 3, 9},
        {'H', 0x44, 4, 0x44},
        {'I', 0x21, 0x1D, 0x21},
        {'J', 0x37, 0, 0x37},
        {'K', 3, 6, 3},
        {'L', 4, 5, 4},
        {'M', 9, 0, 0},
        {'N', 9, 0, 0},
        {'O', 0x80, 9, 0x80},
        {'P', 0x10, 0x19, 0x10},
        {'Q', 0x43, 0x0E, 0x93},
        {'R', 0x55, 7, 0x55},
        {'T', 0x90, 0x0F, 0x90},
        {'U', 9, 0, 0},
        {'V', 0x30, 0x10, 0x30},
        {'W', 9, 0, 0},
        {'X', 9, 0, 0},
        {'Z', 9, 0, 0},
        {'@', 9, 0, 0},
        {'S', 0x21, 0x0E, 0x51},
        {'S', 0x32, 0x0E, 0x42},
        {'S', 0x43, 0x0E, 0x73},
        {'S', 0x64, 0x0E, 0xE4},
        {'S', 0x8C, 8, 0xC0},
        {'S', 0xB5, 0x0E, 0x65},
        {'S', 0xC6, 0x0E, 0xC6},
        {'S', 0xD7, 0x0E, 0xD7},
        {'S', 0x18, 0, 0},
        {'S', 0xA1, 0, 0},
        {'D', 0x0F, 0x0A, 0x0F},
        {'D', 0xF0, 0x0A, 0xF0},
        {'D', 0xF3, 0x0E, 0xB3},
        {'D', 0x3F, 0x0E, 0xA3},
        {'D', 0x21, 0x0A, 0x21},
        {'E', 0xF3, 0x0E, 0x23},
        {'E', 0x1F, 0x0E, 0x21},
        {'E', 0xE3, 2, 0xE3},
        {'F', 0xF2, 0x0E, 0x12},
        {'F', 0x05, 1, 0x05},
        // A only sets the speed: 0 is ignored, $20 and above the highest speed; T below $20 is no speed.
        {'A', 0, 0, 0},
        {'A', 0x1F, 0x0F, 0x1F},
        {'A', 0x20, 0x0F, 0x1F},
        {'A', 0xFF, 0x0F, 0x1F},
        {'T', 0x1F, 0, 0},
        {'T', 0x20, 0x0F, 0x20},
    };
    for (const Case& c : cases) {
        // A fresh memory for each case keeps one slide's parameter from leaking into the next
        // case.
        S3MSlideMemory memory;
        // 99 is not an expected result, so it shows when an output was left unwritten.
        u8 effect = 99, param = 99;
        ConvertS3MCommand(static_cast<u8>(c.command - '@'), static_cast<u8>(c.param), memory, effect, param);
        EXPECT_EQ(effect, c.effect) << c.command << std::hex << c.param;
        EXPECT_EQ(param, c.effectParam) << c.command << std::hex << c.param;
    }
    u8 effect = 99, param = 99;
    S3MSlideMemory memory;
    // Command numbers beyond the letters must give no effect, as damaged files can hold any byte.
    ConvertS3MCommand(200, 1, memory, effect, param);
    EXPECT_EQ(effect, 0);
    EXPECT_EQ(param, 0);
}

// The memory belongs to one channel and one command. Command 4 is D and 5 is E, so the D00 on
// channel 1 can't pick up the 5 that E left there. A repeated fine slide must come out as a fine
// slide again, not as a plain slide with parameter $F3.
TEST(UnpackS3MPattern, SlidesTakeAZeroParameterFromTheSameCommand) {
    // Channel 0: D05, D00 -> ($0A, 5). Channel 1: E05, D00 -> ($0A, 0). Channel 2: DF3, D00 -> ($0E, $B3).
    const std::vector<u8> data = {0x80, 4, 5, 0x81, 5, 5, 0x82, 4, 0xF3, 0,
                                  0x80, 4, 0, 0x81, 4, 0, 0x82, 4, 0,    0};
    u16 highest = 0;
    PatternBlock block = UnpackS3MPattern(data, highest);
    ASSERT_TRUE(block);
    auto at = [&](int row, int ch) {
        return std::pair<int, int>(XMCell(block.get(), row, ch)->Effect, XMCell(block.get(), row, ch)->Param);
    };
    EXPECT_EQ(at(1, 0), std::pair(0x0A, 5));
    EXPECT_EQ(at(1, 1), std::pair(0x0A, 0));
    EXPECT_EQ(at(1, 2), std::pair(0x0E, 0xB3));
}

TEST(UnpackS3MPattern, SixtyFourRowsAndDamagedData) {
    // Each 0 is an empty row, so 64 of them fill the pattern and the entry behind them would land
    // in row 64, outside the block.
    std::vector<u8> data(64, 0);
    data.insert(data.end(), {0x20, 0x40, 1, 0});
    u16 highest = 0;
    PatternBlock block = UnpackS3MPattern(data, highest);
    ASSERT_TRUE(block);
    EXPECT_TRUE(test::sameBlocks(block.get(), NewPatternBlock().get())) << "nothing after row 63";
    EXPECT_EQ(highest, 0);

    // Data that ends within an entry: the entry is dropped, what came before it kept.
    for (const auto& cut :
         {bytes({0x20, 0x40}), bytes({0x40}), bytes({0x80, 4}), bytes({0xE0, 0x40, 1, 2, 3})}) {
        // $E0 announces five bytes and four follow. Its note and instrument are there, but the
        // cell must stay blank, so an entry has to be read whole before anything is stored.
        u16 h = 0;
        block = UnpackS3MPattern(cut, h);
        ASSERT_TRUE(block);
        EXPECT_TRUE(test::sameBlocks(block.get(), NewPatternBlock().get()));
    }
    block = UnpackS3MPattern(bytes({0x21, 0x40, 1, 0, 0x21, 0x40}), highest);
    ASSERT_TRUE(block);
    EXPECT_EQ(XMCell(block.get(), 0, 1)->Instrument, 1);
    EXPECT_EQ(XMCell(block.get(), 1, 1)->Note, 0);
}

} // namespace
} // namespace qv2
