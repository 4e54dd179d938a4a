// The track, pattern and block clipboards: cells, automation copied, kept and freed, lengths, clipping,
// fill, and a paste into the other module mode.
#include <gtest/gtest.h>

#include <cstring>

#include "core/cell_conversion.h"
#include "core/pattern_clipboards.h"
#include "core/song_blocks.h"
#include "core/song_state.h"
#include "support/song_fixture.h"

namespace qv2 {
namespace {

using test::SongTest;

// Cells are numbered by row and track, and automation blocks carry a point count as a mark, so a
// pasted value shows where it came from.
class Clipboards : public SongTest {
protected:
    void SetUp() override {
        SongTest::SetUp();
        // Patterns 1 and 2 serve as paste targets. Pattern 9 is left without a block for the test
        // that needs one missing.
        for (int p = 1; p < 3; ++p) PatternData[p] = AllocPatternBlock();
    }
    // Uses the native cell layout and needs a pattern that has a block.
    TPatternCell& cell(int pattern, int row, int track) {
        return *NativeCell(PatternData[pattern], row, track);
    }
    // Every cell of a pattern numbered: note = row % 96 + 1, instrument = track + 1 + base.
    void number(int pattern, u8 base = 0) {
        // Fills the rows beyond the pattern's length as well, so a copy or cut that runs too far
        // becomes visible. The base tells a numbered target from the source.
        for (int r = 0; r < MaxRows; ++r)
            for (int t = 0; t < MaxSongTracks; ++t) {
                cell(pattern, r, t).Note = static_cast<u8>(r % 96 + 1);
                cell(pattern, r, t).Instrument = static_cast<u8>(t + 1 + base);
            }
    }
    // The block belongs to whichever table entry the test stores it in, and cuts and pastes may
    // free it there.
    static TAutomationBlock* automation(u32 firstPoints) {
        TAutomationBlock* b = AllocAutomationBlock();
        b->Slots[0].PointCount = firstPoints;
        return b;
    }
};

TEST_F(Clipboards, TrackCopyAndPasteCarryAutomationAsACopy) {
    number(0);
    AutomationData[0][2] = automation(5);
    AutomationMask[0][2] = 3;
    AutomationEffect[0][2] = 7;
    CursorTrack = 2;
    CopyTrack(false);
    EXPECT_EQ(TrackClipRows, 64);

    CurPattern = 1;
    CursorTrack = 5;
    PasteTrack();
    ASSERT_NE(AutomationData[1][5], nullptr);
    // The paste needs a block of its own: with a shared one, an edit or a cut in one pattern would
    // reach the other.
    EXPECT_NE(AutomationData[1][5], AutomationData[0][2]);
    EXPECT_EQ(+AutomationData[1][5]->Slots[0].PointCount, 5u);
    EXPECT_EQ(AutomationMask[1][5], 3u);
    EXPECT_EQ(AutomationEffect[1][5], 7u);
    EXPECT_EQ(cell(1, 63, 5).Instrument, 3);
    EXPECT_EQ(cell(1, 63, 5).Note, 64);
    // Row 64 of the source holds a note, but the pattern has 64 rows, so the copy ends at row 63.
    EXPECT_EQ(cell(1, 64, 5).Note, 0);
    EXPECT_EQ(cell(1, 0, 4).Note, 0);
}

TEST_F(Clipboards, TrackCutClearsCellsAndFreesTheBlock) {
    number(0);
    AutomationData[0][0] = automation(2);
    AutomationMask[0][0] = 1;
    CopyTrack(true);
    EXPECT_EQ(AutomationData[0][0], nullptr);
    EXPECT_EQ(AutomationMask[0][0], 0u);
    EXPECT_EQ(cell(0, 10, 0).Note, 0);
    EXPECT_EQ(cell(0, 10, 1).Note, 11);
    // The clipboard still has the automation although the pattern's own block is gone.
    EXPECT_EQ(TrackClipHasAuto, 1);
    EXPECT_TRUE(hooks.called("patternReplaced"));
}

// Block and mask are treated differently: the mask comes from the clipboard and becomes 0, while
// the target's block stays where it is.
TEST_F(Clipboards, TrackPasteWithoutClipboardBlockKeepsTheTargetsBlock) {
    CopyTrack(false); // track 0 of pattern 0: no block
    CurPattern = 1;
    TAutomationBlock* kept = automation(9);
    AutomationData[1][0] = kept;
    AutomationMask[1][0] = 5;
    PasteTrack();
    EXPECT_EQ(AutomationData[1][0], kept);
    EXPECT_EQ(AutomationMask[1][0], 0u);
}

// The clipboard has 64 rows and the target 128. With No the target keeps its length, and its rows
// from 64 on keep their own cells, marked by base 100. With Yes it is cut to 64, so the third
// paste finds equal lengths.
TEST_F(Clipboards, PatternPasteAsksForTheLengthAndPastesTheSmallerCount) {
    number(0);
    CopyPattern(false);
    PatternRows[1] = 128;
    number(1, 100);
    CurPattern = 1;
    prompter.answers = {MsgAnswer::No};
    PastePattern();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(PatternRows[1], 128);
    EXPECT_EQ(cell(1, 63, 0).Instrument, 1);
    EXPECT_EQ(cell(1, 64, 0).Instrument, 101);
    EXPECT_TRUE(hooks.called("patternSelected"));

    prompter.answers = {MsgAnswer::Yes};
    PastePattern();
    EXPECT_EQ(PatternRows[1], 64);
    PastePattern(); // equal lengths: no question
    EXPECT_EQ(prompter.shown.size(), 2u);
}

// The track count at the time of the paste decides: track 7 is the last one written, although the
// clipboard holds 16.
TEST_F(Clipboards, A16TrackCopyPastesIntoAn8TrackSong) {
    NumTracks = 16;
    number(0);
    CopyPattern(false);
    NumTracks = 8;
    CurPattern = 1;
    PastePattern();
    EXPECT_EQ(cell(1, 0, 7).Instrument, 8);
    EXPECT_EQ(cell(1, 0, 8).Instrument, 0);
}

// Unlike a track paste, a pattern paste replaces the automation of the whole pattern, so entries
// missing from the clipboard are freed in the target. Entry 40 shows that the entries past the
// song tracks are included.
TEST_F(Clipboards, PatternAutomationIsCopiedAndAPasteWithoutBlocksFreesTheTargets) {
    AutomationData[0][40] = automation(4); // the master entry
    AutomationMask[0][40] = 2;
    CopyPattern(false);
    CurPattern = 1;
    AutomationData[1][3] = automation(1);
    PastePattern();
    EXPECT_EQ(AutomationData[1][3], nullptr);
    ASSERT_NE(AutomationData[1][40], nullptr);
    EXPECT_EQ(+AutomationData[1][40]->Slots[0].PointCount, 4u);

    CurPattern = 2; // no automation in the clipboard now
    CopyPattern(true);
    CurPattern = 1;
    PastePattern();
    EXPECT_EQ(AutomationData[1][40], nullptr);
    EXPECT_EQ(AutomationMask[1][40], 0u);
}

TEST_F(Clipboards, BlockPasteIsClippedAndFillRepeatsTheRows) {
    number(0);
    // The corners are given as track and row with the lower right one first, so the copy has to
    // put them in order.
    CopyBlock(BlockSelection{true, 3, 12, 1, 10}, false); // tracks 1..3, rows 10..12
    EXPECT_EQ(BlockClipRows, 3);
    EXPECT_EQ(BlockClipTracks, 3);

    CurPattern = 1;
    CursorRow = 60;
    CursorTrack = 0;
    PasteBlock();
    // Source row 10 holds note 11, so rows 60..62 get 11, 12 and 13. Row 63 lies past the three
    // copied rows and stays empty.
    for (int r = 60; r < 64; ++r) EXPECT_EQ(cell(1, r, 0).Note, r < 63 ? r - 60 + 11 : 0) << r;
    EXPECT_EQ(cell(1, 60, 2).Instrument, 4);
    EXPECT_EQ(cell(1, 60, 3).Instrument, 0);

    // Three tracks pasted at track 30 of 32 leave room for two, so the third is dropped.
    CursorRow = 0;
    CursorTrack = 30;
    NumTracks = 32;
    FillBlock();
    // The three rows repeat down to the pattern's last row, where 63 % 3 = 0 gives note 11 again.
    for (int r = 0; r < 64; ++r) EXPECT_EQ(cell(1, r, 30).Note, 11 + r % 3) << r;
    EXPECT_EQ(cell(1, 64, 30).Note, 0);
    EXPECT_EQ(cell(1, 0, 31).Instrument, 3);
}

// An edit that does nothing must not call a hook either, so the empty call list is checked along
// with the cells.
TEST_F(Clipboards, EmptyClipboardsUnmarkedBlocksAndEmptyPatternsDoNothing) {
    number(1);
    CurPattern = 1;
    PasteTrack();
    PastePattern();
    PasteBlock();
    FillBlock();
    CopyBlock(BlockSelection{false, 0, 0, 3, 3}, true);
    EXPECT_EQ(cell(1, 0, 0).Note, 1);
    EXPECT_TRUE(hooks.calls.empty());
    // A cut from a pattern of 0 rows leaves an empty clipboard, and the paste after it does
    // nothing.
    PatternRows[1] = 0;
    CopyTrack(true);
    EXPECT_EQ(TrackClipRows, 0);
    PasteTrack();
    EXPECT_TRUE(hooks.calls.empty());
}

// Copying from a missing block yields empty cells, and pasting into one allocates it first. The
// block copy in between leaves the track clipboard as it was.
TEST_F(Clipboards, APatternWithoutABlockReadsEmptyAndGetsOneOnPaste) {
    number(0);
    CopyTrack(false);
    CurPattern = 9; // no block, 64 rows
    CopyBlock(BlockSelection{true, 0, 0, 0, 3}, false);
    EXPECT_EQ(BlockClipBuf[0], 0);
    PasteTrack();
    ASSERT_NE(PatternData[9], nullptr);
    EXPECT_EQ(cell(9, 5, 0).Note, 6);
}

TEST_F(Clipboards, APasteIntoTheOtherModeConvertsCellsAndCarriesNoAutomation) {
    TPatternCell& c = cell(0, 0, 0);
    c = {49, 2, 0x50, 40, 0, 0x0A04};
    AutomationData[0][0] = automation(1);
    CopyTrack(false);
    CopyBlock(BlockSelection{true, 0, 0, 0, 0}, false);

    // Mode, cell size and row size are changed together by hand without converting the song.
    // Pattern 1 is still all zero, so it can serve as an empty XM pattern.
    ModuleMode = 1;
    PattCellSize = XMCellSize;
    PattRowSize = XMRowSize;
    CurPattern = 1;
    CursorTrack = 4;
    PasteTrack();
    const TXMPatternCell expected{49, 2, 0x30, 0x0A, 0x04};
    EXPECT_EQ(std::memcmp(XMCell(PatternData[1], 0, 4), &expected, sizeof expected), 0);
    EXPECT_EQ(AutomationData[1][4], nullptr);
    CursorTrack = 0;
    CursorRow = 3;
    PasteBlock();
    EXPECT_EQ(std::memcmp(XMCell(PatternData[1], 3, 0), &expected, sizeof expected), 0);

    // And back: an XM-mode copy pasted natively.
    CopyTrack(false);
    // The clipboard now holds XM cells. Volume 0x30 doubles back to 0x50, and effect and parameter
    // join into 0x0A04 again.
    ModuleMode = 0;
    PattCellSize = NativeCellSize;
    PattRowSize = NativeRowSize;
    CurPattern = 2;
    PasteTrack();
    EXPECT_EQ(cell(2, 3, 0).Volume, 0x50);
    EXPECT_EQ(+cell(2, 3, 0).Param, 0x0A04);
}

} // namespace
} // namespace qv2
