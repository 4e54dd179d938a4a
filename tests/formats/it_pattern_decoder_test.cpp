// Impulse Tracker pattern data into native cells: channel memories, note and volume conversion, the
// track count, and damaged data.
#include <gtest/gtest.h>

#include "formats/codecs/it_pattern_decoder.h"
#include "pattern_fixtures.h"

namespace qv2 {
namespace {

using test::bytes;

struct Decoded {
    PatternBlock block;
    u16 tracks;
    TPatternCell cell(int row, int channel) const { return *NativeCell(block.get(), row, channel); }
};

Decoded decode(const std::vector<u8>& data, u16 rows = 64, u16 tracks = 2) {
    PatternBlock block = UnpackITPattern(data, rows, tracks);
    return {std::move(block), tracks};
}

// One entry for channel 0 with a new mask, then the end of the row.
std::vector<u8> entry(std::initializer_list<int> maskAndFields) {
    std::vector<u8> out = {0x81};
    for (int v : maskAndFields) out.push_back(static_cast<u8>(v));
    out.push_back(0);
    return out;
}

TEST(UnpackITPattern, NotesBecomeNativeNotes) {
    const std::pair<int, int> cases[] = {{60, 49},  {12, 1},   {11, 1},   {0, 1},    {107, 96}, {108, 96},
                                         {119, 96}, {120, 97}, {253, 97}, {255, 97}, {254, 0}};
    for (auto [itNote, note] : cases) {
        const Decoded d = decode(entry({0x01, itNote}));
        ASSERT_TRUE(d.block);
        EXPECT_EQ(d.cell(0, 0).Note, note) << itNote;
    }
}

TEST(UnpackITPattern, NoteCutIsTheFastTrackerCutFreshOrFromMemory) {
    // Row 0: note 254 given; row 1: the same channel's mask $10 takes it from memory.
    std::vector<u8> data = entry({0x01, 254});
    const auto again = entry({0x10});
    data.insert(data.end(), again.begin(), again.end());
    const Decoded d = decode(data);
    ASSERT_TRUE(d.block);
    for (int row : {0, 1}) {
        const TPatternCell c = d.cell(row, 0);
        EXPECT_EQ(c.Note, 0);
        EXPECT_EQ(u16{c.Param}, 0x0EC0);
        EXPECT_EQ(c.Effect, 0) << "the effect keeps its value";
    }
    // A command in the same entry replaces the parameter, whether the note is given or remembered.
    std::vector<u8> withCommand = entry({0x09, 254, 4, 0x20});
    const auto remembered = entry({0x18, 8, 0x31});
    withCommand.insert(withCommand.end(), remembered.begin(), remembered.end());
    const Decoded e = decode(withCommand);
    EXPECT_EQ(u16{e.cell(0, 0).Param}, 0x0420);
    EXPECT_EQ(u16{e.cell(1, 0).Param}, 0x0831);
    EXPECT_EQ(e.cell(1, 0).Effect, 16);
}

TEST(UnpackITPattern, VolumeColumnBecomesVolumeOrPanning) {
    struct Case {
        int v, volume, panning;
    };
    const Case cases[] = {{0, 0x10, 0},  {64, 0x90, 0}, {65, 0xD0, 0}, {74, 0xD9, 0},
                          {75, 0xC0, 0}, {85, 0xB0, 0}, {95, 0xA0, 0}, {104, 0xA9, 0},
                          {105, 0, 0},   {127, 0, 0},   {128, 0, 1},   {129, 0, 4},
                          {160, 0, 128}, {192, 0, 255}, {193, 0, 0},   {255, 0, 0}};
    for (const Case& c : cases) {
        const Decoded d = decode(entry({0x04, c.v}));
        ASSERT_TRUE(d.block);
        EXPECT_EQ(d.cell(0, 0).Volume, c.volume) << c.v;
        EXPECT_EQ(d.cell(0, 0).Panning, c.panning) << c.v;
    }
}

TEST(UnpackITPattern, ChannelMemoriesAndCommands) {
    // Row 0: channel 3 with mask $0F: note 60, instrument 5, volume 32, command C (3) param $10.
    // Row 1: channel 3 without bit 7 reuses the mask $0F and reads new fields.
    // Row 2: channel 3 with mask $F0: everything from memory.
    const std::vector<u8> data = {0x84, 0x0F, 60, 5, 32,   3, 0x10, 0,    0x04,
                                  61,   6,    33, 4, 0x20, 0, 0x84, 0xF0, 0};
    const Decoded d = decode(data);
    ASSERT_TRUE(d.block);
    const TPatternCell expected[] = {
        {49, 5, 0x50, 0, 16, 0x0310}, {50, 6, 0x52, 0, 16, 0x0420}, {50, 6, 0x52, 0, 16, 0x0420}};
    for (int row = 0; row < 3; ++row) {
        const TPatternCell c = d.cell(row, 3);
        EXPECT_EQ(std::memcmp(&c, &expected[row], sizeof c), 0) << "row " << row;
    }
    EXPECT_EQ(d.tracks, 4) << "raised to the highest channel + 1";
}

TEST(UnpackITPattern, ChannelsAbove32AreRememberedOnly) {
    // Channel 40 (byte 41): read, cells and the track count untouched. Then channel 8 (byte 9 | $80)
    // whose memory is its own.
    const std::vector<u8> data = {41 | 0x80, 0x01, 60, 0, 9 | 0x80, 0x10, 0};
    const Decoded d = decode(data, 64, 2);
    ASSERT_TRUE(d.block);
    EXPECT_EQ(d.tracks, 9);
    EXPECT_EQ(d.cell(1, 8).Note, 1) << "channel 8 remembers note 0, not channel 40's";
    PatternBlock empty = NewPatternBlock();
    Decoded only40 = decode({41 | 0x80, 0x01, 60, 0}, 64, 2);
    EXPECT_EQ(only40.tracks, 2);
    EXPECT_TRUE(test::sameBlocks(only40.block.get(), empty.get()));
}

TEST(UnpackITPattern, StopsAtTheLastRowAndRefusesDamagedData) {
    // Data for 3 rows decoded into 2: the rest is ignored.
    const Decoded d = decode({0x81, 1, 60, 0, 0, 0x81, 1, 62, 0}, 2);
    ASSERT_TRUE(d.block);
    EXPECT_EQ(d.cell(0, 0).Note, 49);
    EXPECT_EQ(d.cell(2, 0).Note, 0);

    const std::pair<const char*, std::vector<u8>> damaged[] = {
        {"mask missing", {0x81}},
        {"note missing", {0x81, 0x01}},
        {"parameter missing", {0x81, 0x08, 1}},
        {"volume missing after a remembered mask", {0x81, 0x04, 5, 0, 0x01}},
    };
    for (const auto& [what, data] : damaged) {
        u16 tracks = 1;
        EXPECT_FALSE(UnpackITPattern(data, 64, tracks)) << what;
        EXPECT_EQ(tracks, 1) << what;
    }
    u16 tracks = 1;
    EXPECT_FALSE(UnpackITPattern(bytes({0}), 0, tracks)) << "rows 0";
    EXPECT_FALSE(UnpackITPattern(bytes({0}), 257, tracks)) << "rows above 256";
    EXPECT_TRUE(UnpackITPattern(bytes({}), 256, tracks)) << "no data is an empty pattern";
}

} // namespace
} // namespace qv2
