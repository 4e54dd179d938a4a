// Transposition: the note rules, the instrument filter, the four scopes and the transpose page's tags.
#include <gtest/gtest.h>

#include "core/song_blocks.h"
#include "core/song_state.h"
#include "core/transpose.h"
#include "support/song_fixture.h"

namespace qv2 {
namespace {

using test::SongTest;

// Both helpers address cells in the native layout, so they do not fit a test that switches to XM
// cells. A put leaves the cell's other fields as they were.
class Transposing : public SongTest {
protected:
    TPatternCell& cell(int pattern, int row, int track) {
        return *NativeCell(PatternData[pattern], row, track);
    }
    void put(int pattern, int row, int track, u8 note, u8 instrument = 1) {
        cell(pattern, row, track).Note = note;
        cell(pattern, row, track).Instrument = instrument;
    }
};

// The delta is a signed step held in a byte: 255 is -1 and 244 is -12.
struct NoteCase {
    u8 note;
    u8 delta;
    u8 after;
};

// A step that would leave 1..96 is dropped whole, not clamped: 90 + 12 = 102, so the note stays
// 90. The values 0 and 97 are no pitches and pass through unchanged.
TEST_F(Transposing, NotesStayInsideTheirRangeAndKeyOffIsNeverTouched) {
    const NoteCase cases[] = {
        {1, 255, 1},  // C-0 - 1 stays
        {96, 1, 96},  // B-7 + 1 stays
        {5, 244, 5},  // - 12 in the lowest octave does not clamp
        {90, 12, 90}, // + 12 past B-7 stays
        {50, 1, 51},  {50, 255, 49}, {50, 12, 62}, {50, 244, 38}, {97, 1, 97}, // key off
        {0, 1, 0},                                                             // empty
    };
    for (const NoteCase& c : cases) {
        put(0, 0, 0, c.note);
        TransposeNotes(PatternData[0], 1, 1, c.delta, 0);
        // The casts make the u8 values print as numbers instead of characters.
        EXPECT_EQ(cell(0, 0, 0).Note, c.after) << int(c.note) << " by " << int(c.delta);
    }
}

TEST_F(Transposing, TheFilterKeepsOtherInstrumentsNotes) {
    put(0, 0, 0, 40, 2);
    put(0, 1, 0, 40, 3);
    // With the flag false only cells of CurInstrument change, here row 1; with true the instrument
    // is ignored, so both rows go up.
    CurInstrument = 3;
    Transpose(TransposePattern, 1, false, {});
    EXPECT_EQ(cell(0, 0, 0).Note, 40);
    EXPECT_EQ(cell(0, 1, 0).Note, 41);
    Transpose(TransposePattern, 1, true, {});
    EXPECT_EQ(cell(0, 0, 0).Note, 41);
    EXPECT_EQ(cell(0, 1, 0).Note, 42);
    EXPECT_TRUE(hooks.called("patternReplaced"));
}

TEST_F(Transposing, BlockOnTracks5To31ChangesExactlyThoseTracks) {
    NumTracks = 32;
    for (int t = 0; t < 32; ++t) put(0, 10, t, 40);
    put(0, 9, 7, 40); // a row above the block
    // The selection holds two corners as track and row, here (31, 12) and (5, 10). The tag test
    // below gives its rows the other way round, 0 before 63, so neither order may be assumed.
    Transpose(TransposeBlock, 1, true, BlockSelection{true, 31, 12, 5, 10});
    for (int t = 0; t < 32; ++t) EXPECT_EQ(cell(0, 10, t).Note, t >= 5 ? 41 : 40) << "track " << t;
    EXPECT_EQ(cell(0, 9, 7).Note, 40);
}

// An unmarked selection must also skip the patternReplaced hook, since nothing was altered.
TEST_F(Transposing, BlockWithoutAMarkChangesNothing) {
    put(0, 0, 0, 40);
    Transpose(TransposeBlock, 1, true, BlockSelection{false, 0, 0, 5, 5});
    EXPECT_EQ(cell(0, 0, 0).Note, 40);
    EXPECT_FALSE(hooks.called("patternReplaced"));
}

// Tag = scope * 256 + delta: which of four cells each button changes. The cursor is on track 1 of pattern 0,
// the block covers track 2, pattern 3 has its own 32 rows.
struct TagCase {
    int tag;
    u8 cursorTrack, otherTrack, blockTrack, otherPattern, beyondRows;
};

// Scope 0 is the cursor's track, 1 the whole pattern, 2 the block and 3 every pattern. For example
// 500 = 1 * 256 + 244 lowers all of pattern 0 by 12, giving 38 on its three tracks.
TEST_F(Transposing, TransposePageTags) {
    const TagCase cases[] = {
        {1, 51, 50, 50, 50, 50},    {255, 49, 50, 50, 50, 50},  {12, 62, 50, 50, 50, 50},
        {244, 38, 50, 50, 50, 50},  {257, 51, 51, 51, 50, 50},  {511, 49, 49, 49, 50, 50},
        {268, 62, 62, 62, 50, 50},  {500, 38, 38, 38, 50, 50},  {513, 50, 50, 51, 50, 50},
        {767, 50, 50, 49, 50, 50},  {524, 50, 50, 62, 50, 50},  {756, 50, 50, 38, 50, 50},
        {769, 51, 51, 51, 51, 50},  {1023, 49, 49, 49, 49, 50}, {780, 62, 62, 62, 62, 50},
        {1012, 38, 38, 38, 38, 50},
    };
    PatternData[3] = AllocPatternBlock();
    // Row 40 has storage in the block but lies past these 32 rows, so even scope 3 must leave it
    // at 50.
    PatternRows[3] = 32;
    CursorTrack = 1;
    for (const TagCase& c : cases) {
        // All five cells go back to 50 for each case, because the changes would otherwise add up.
        put(0, 4, 1, 50);
        put(0, 4, 0, 50);
        put(0, 4, 2, 50);
        put(3, 4, 0, 50);
        put(3, 40, 0, 50);
        TransposeByTag(c.tag, true, BlockSelection{true, 2, 0, 2, 63});
        EXPECT_EQ(cell(0, 4, 1).Note, c.cursorTrack) << c.tag;
        EXPECT_EQ(cell(0, 4, 0).Note, c.otherTrack) << c.tag;
        EXPECT_EQ(cell(0, 4, 2).Note, c.blockTrack) << c.tag;
        EXPECT_EQ(cell(3, 4, 0).Note, c.otherPattern) << c.tag;
        EXPECT_EQ(cell(3, 40, 0).Note, c.beyondRows) << c.tag;
    }
}

TEST_F(Transposing, XMCellsAndMenuItems) {
    ModuleMode = 1;
    // The cell and row sizes must change together with the mode, as XM cells are laid out
    // differently.
    PattCellSize = XMCellSize;
    PattRowSize = XMRowSize;
    XMCell(PatternData[0], 2, 3)->Note = 30;
    XMCell(PatternData[0], 2, 3)->Instrument = 1;
    CursorTrack = 3;
    // The menu takes a plain signed step, so -12 is passed as it is: 30 becomes 18.
    TransposeFromMenu(TransposeTrack, -12, true, {});
    EXPECT_EQ(XMCell(PatternData[0], 2, 3)->Note, 18);
    // The cell belongs to instrument 1, so the filter now holds it at 18.
    CurInstrument = 2;
    TransposeFromMenu(TransposeTrack, 1, false, {});
    EXPECT_EQ(XMCell(PatternData[0], 2, 3)->Note, 18);
}

} // namespace
} // namespace qv2
