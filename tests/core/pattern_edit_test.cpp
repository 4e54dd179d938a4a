// Keyboard edits of pattern cells: value entry by column in both modes and both layouts, clearing, the value
// above, and row insertion and deletion.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/key_tables.h"
#include "core/pattern_edit.h"
#include "core/song_state.h"
#include "support/song_fixture.h"

namespace qv2 {
namespace {

class PatternEditTest : public test::SongTest {
protected:
    void xmMode() {
        ModuleMode = 1;
        PattCellSize = XMCellSize;
        PattRowSize = XMRowSize;
    }
    u8* cell(int row = 0, int track = 0) { return PatternCellAt(0, row, track); }
    void set(std::vector<u8> bytes, int row = 0, int track = 0) {
        std::copy(bytes.begin(), bytes.end(), cell(row, track));
    }
    std::vector<u8> bytes(int row = 0, int track = 0) {
        return {cell(row, track), cell(row, track) + PattCellSize};
    }
};

TEST_F(PatternEditTest, KeyTablesFollowTheLayout) {
    struct Case {
        u8 scan;
        int french, english;
    };
    // A = 16/30, Q = 30/16, W = 44/17, Z = 17/44, M = 39/50
    for (const Case c : {Case{16, 10, 26}, Case{30, 26, 10}, Case{44, 32, 35}, Case{17, 35, 32},
                         Case{39, 22, -1}, Case{50, -1, 22}, Case{11, 0, 0}, Case{2, 1, 1}}) {
        EXPECT_EQ(DigitKeyValue(c.scan, 0, 36), c.french) << int(c.scan);
        EXPECT_EQ(DigitKeyValue(c.scan, 1, 36), c.english) << int(c.scan);
    }
    EXPECT_EQ(DigitKeyValue(19, 1, 16), -1); // R is no hex digit
    // The slide keys: XM $60/$70 and native $A0/$B0 sit on the same keys in each layout.
    EXPECT_EQ(VolumeKeyIndex(13, true, 0), 5);
    EXPECT_EQ(VolumeKeyIndex(53, true, 0), 6);
    EXPECT_EQ(VolumeKeyIndex(53, true, 1), 5);
    EXPECT_EQ(VolumeKeyIndex(12, true, 1), 6);
    EXPECT_EQ(VolumeKeyIndex(13, false, 0), 9);
    EXPECT_EQ(VolumeKeyIndex(53, false, 1), 9);
    EXPECT_EQ(VolumeKeyIndex(50, true, 1), 14);
    EXPECT_EQ(VolumeKeyIndex(39, false, 0), -1);
    EXPECT_EQ(PianoKeyOffset(44), 1);
    EXPECT_EQ(PianoKeyOffset(53), 17);
    EXPECT_EQ(PianoKeyOffset(16), 13);
    EXPECT_EQ(PianoKeyOffset(27), 32);
    EXPECT_EQ(PianoKeyOffset(30), 0);
}

TEST_F(PatternEditTest, NativeValueEntryByColumn) {
    struct Case {
        std::vector<u8> before;
        int column;
        u8 scan;
        int language;
        bool taken;
        std::vector<u8> after;
    };
    const std::vector<Case> cases = {
        {{0, 0x00, 0, 0, 0, 0, 0}, 1, 33, 0, true, {0, 0xF0, 0, 0, 0, 0, 0}},  // F high
        {{0, 0xF0, 0, 0, 0, 0, 0}, 2, 16, 0, true, {0, 0xFA, 0, 0, 0, 0, 0}},  // French A
        {{0, 0, 0x13, 0, 0, 0, 0}, 3, 9, 0, false, {0, 0, 0x13, 0, 0, 0, 0}},  // 8 over a low 3: $93 refused
        {{0, 0, 0x10, 0, 0, 0, 0}, 3, 9, 0, true, {0, 0, 0x90, 0, 0, 0, 0}},   // $90 with low 0
        {{0, 0, 0x00, 0, 0, 0, 0}, 3, 53, 1, true, {0, 0, 0xA0, 0, 0, 0, 0}},  // English slide down
        {{0, 0, 0x00, 0, 0, 0, 0}, 4, 4, 0, true, {0, 0, 0x13, 0, 0, 0, 0}},   // high 0 becomes $10
        {{0, 0, 0x90, 0, 0, 0, 0}, 4, 4, 0, false, {0, 0, 0x90, 0, 0, 0, 0}},  // nothing above $90
        {{0, 0, 0, 0, 0, 0, 0}, 6, 8, 0, true, {0, 0, 0, 0x07, 0, 0, 0}},      // panning low
        {{0, 0, 0, 0, 0, 0, 0}, 7, 3, 0, true, {0, 0, 0, 0, 0x20, 0, 0}},      // effect high
        {{0, 0, 0, 0, 0x00, 0, 0}, 9, 19, 1, true, {0, 0, 0, 0, 0, 0, 27}},    // R: letter 27
        {{0, 0, 0, 0, 0x10, 0, 0}, 10, 30, 1, true, {0, 0, 0, 0, 0x10, 0, 1}}, // A = 1 after $10
        {{0, 0, 0, 0, 0x10, 0, 0x05}, 9, 3, 1, true, {0, 0, 0, 0, 0x10, 0, 0x25}}, // digit: hex rule
        {{0, 0, 0, 0, 0x05, 0, 0}, 9, 19, 1, false, {0, 0, 0, 0, 0x05, 0, 0}},     // R, effect 5: no hex
        {{0, 0, 0, 0, 0, 0, 0}, 11, 5, 0, true, {0, 0, 0, 0, 0, 0x40, 0}},         // parameter low byte
        {{0, 0, 0, 0, 0, 0x40, 0}, 12, 48, 0, true, {0, 0, 0, 0, 0, 0x4B, 0}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        set(c.before);
        EXPECT_EQ(EnterCellValue(cell(), c.column, c.scan, c.language), c.taken) << i;
        EXPECT_EQ(bytes(), c.after) << i;
    }
}

TEST_F(PatternEditTest, XMValueEntryByColumn) {
    xmMode();
    struct Case {
        std::vector<u8> before;
        int column;
        u8 scan;
        bool taken;
        std::vector<u8> after;
    };
    const std::vector<Case> cases = {
        {{0, 0x00, 0, 0, 0}, 1, 10, false, {0, 0x00, 0, 0, 0}}, // 9 on the high digit
        {{0, 0x00, 0, 0, 0}, 1, 9, true, {0, 0x80, 0, 0, 0}},   // 8 while the low digit is 0
        {{0, 0x01, 0, 0, 0}, 1, 9, false, {0, 0x01, 0, 0, 0}},
        {{0, 0x80, 0, 0, 0}, 2, 3, false, {0, 0x80, 0, 0, 0}}, // no low digit beside 8
        {{0, 0x10, 0, 0, 0}, 2, 3, true, {0, 0x12, 0, 0, 0}},
        {{0, 0, 0x13, 0, 0}, 3, 5, false, {0, 0, 0x13, 0, 0}}, // $53 would pass 64
        {{0, 0, 0x03, 0, 0}, 3, 13, true, {0, 0, 0x63, 0, 0}}, // French slide down
        {{0, 0, 0x50, 0, 0}, 4, 3, false, {0, 0, 0x50, 0, 0}},
        {{0, 0, 0x00, 0, 0}, 4, 3, true, {0, 0, 0x12, 0, 0}},
        {{0, 0, 0, 0, 0}, 5, 44, true, {0, 0, 0, 32, 0}}, // French W = 32
        {{0, 0, 0, 0, 0}, 6, 18, true, {0, 0, 0, 0, 0xE0}},
        {{0, 0, 0, 0, 0xE0}, 7, 11, true, {0, 0, 0, 0, 0xE0}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        set(c.before);
        EXPECT_EQ(EnterCellValue(cell(), c.column, c.scan, 0), c.taken) << i;
        EXPECT_EQ(bytes(), c.after) << i;
    }
}

TEST_F(PatternEditTest, ClearingCommandsTakeTheirBytes) {
    const std::vector<u8> full = {49, 2, 0x40, 0x80, 0x0A, 0x05, 0x0C};
    struct Case {
        int column;
        std::vector<u8> after;
    };
    for (const Case& c :
         {Case{0, {0, 0, 0x40, 0x80, 0x0A, 0x05, 0x0C}}, Case{2, {49, 0, 0x40, 0x80, 0x0A, 0x05, 0x0C}},
          Case{9, {49, 2, 0x40, 0x80, 0x0A, 0x05, 0}}, Case{12, {49, 2, 0x40, 0x80, 0x0A, 0, 0x0C}}}) {
        set(full);
        ClearField(cell(), c.column);
        EXPECT_EQ(bytes(), c.after) << c.column;
    }
    set(full);
    ClearCellEffect(cell());
    EXPECT_EQ(bytes(), (std::vector<u8>{49, 2, 0x40, 0x80, 0, 0, 0}));
    ClearCellVolumeAndEffect(cell());
    EXPECT_EQ(bytes(), (std::vector<u8>{49, 2, 0, 0, 0, 0, 0}));
    ClearCell(cell());
    EXPECT_EQ(bytes(), std::vector<u8>(7, 0));

    xmMode();
    set({49, 2, 0x40, 0x0A, 0x05});
    ClearField(cell(), 6);
    EXPECT_EQ(bytes(), (std::vector<u8>{49, 2, 0x40, 0x0A, 0}));
    ClearCellEffect(cell());
    EXPECT_EQ(bytes(), (std::vector<u8>{49, 2, 0x40, 0, 0}));
}

TEST_F(PatternEditTest, RepeatValueAboveTakesTheNearestNonZeroByte) {
    set({49, 3, 0x30, 0, 0, 0, 0}, 2);
    set({50, 0, 0, 0, 0, 0, 0}, 4);
    EXPECT_TRUE(RepeatValueAbove(0, 6, 0, 0)); // the note only
    EXPECT_EQ(bytes(6), (std::vector<u8>{50, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(RepeatValueAbove(0, 6, 0, 1));
    EXPECT_TRUE(RepeatValueAbove(0, 6, 0, 4));
    EXPECT_EQ(bytes(6), (std::vector<u8>{50, 3, 0x30, 0, 0, 0, 0}));
    // Nothing above up to row 0: nothing changes.
    EXPECT_FALSE(RepeatValueAbove(0, 6, 1, 0));
    EXPECT_FALSE(RepeatValueAbove(0, 0, 0, 0));
}

TEST_F(PatternEditTest, RowsInsertAndDeleteInTrackAndPattern) {
    for (int r = 0; r < 64; ++r)
        cell(r, 1)[0] = static_cast<u8>(r + 1), cell(r, 2)[0] = static_cast<u8>(r + 1);
    InsertRowInTrack(0, 10, 1);
    EXPECT_EQ(cell(10, 1)[0], 0);
    EXPECT_EQ(cell(11, 1)[0], 11);
    EXPECT_EQ(cell(63, 1)[0], 63); // the last row's cell is lost
    EXPECT_EQ(cell(11, 2)[0], 12); // other tracks stay
    DeleteRowInTrack(0, 11, 1);    // the cell above the cursor goes
    EXPECT_EQ(cell(10, 1)[0], 11);
    EXPECT_EQ(cell(62, 1)[0], 63);
    EXPECT_EQ(cell(63, 1)[0], 0);
    InsertRowInTrack(0, 63, 1); // on the last row: nothing
    EXPECT_EQ(cell(62, 1)[0], 63);
    DeleteRowInTrack(0, 0, 1); // on row 0: nothing
    EXPECT_EQ(cell(0, 1)[0], 1);

    InsertRowInPattern(0, 0);
    EXPECT_EQ(cell(0, 2)[0], 0);
    EXPECT_EQ(cell(1, 2)[0], 1);
    EXPECT_EQ(cell(63, 2)[0], 63);
    DeleteRowInPattern(0, 1);
    EXPECT_EQ(cell(0, 2)[0], 1);
    EXPECT_EQ(cell(0, 1)[0], 1);
    EXPECT_EQ(cell(63, 2)[0], 0);

    // A pattern without a block changes nothing.
    InsertRowInPattern(5, 0);
    EXPECT_EQ(PatternCellAt(5, 0, 0), nullptr);
}

} // namespace
} // namespace qv2
