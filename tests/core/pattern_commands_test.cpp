// Delete muted tracks, new pattern with the active tracks, expand and shrink, and Edit > Delete.
#include <gtest/gtest.h>

#include "core/config_state.h"
#include "core/pattern_commands.h"
#include "core/song_blocks.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "support/song_fixture.h"

namespace qv2 {
namespace {

using test::SongTest;

// Runs the whole-pattern commands against the global song tables and checks what they leave
// behind. The tests prepare cells, row counts and track flags, call a command on the current
// pattern, then read the tables back along with the recorded hook calls and prompts. fillTracks
// gives each track its own note (track + 1) and writes all MaxRows rows, beyond the pattern's own
// length, so a test can tell which track a note came from and whether a command stopped at the
// last used row.
class PatternCommands : public SongTest {
protected:
    TPatternCell& cell(int pattern, int row, int track) {
        return *NativeCell(PatternData[pattern], row, track);
    }
    void fillTracks(int pattern, int tracks) {
        for (int r = 0; r < MaxRows; ++r)
            for (int t = 0; t < tracks; ++t) cell(pattern, r, t).Note = static_cast<u8>(t + 1);
    }
};

TEST_F(PatternCommands, DeleteMutedTracksClearsOnlyInaudibleTracks) {
    fillTracks(0, 4);
    TrackAudible[1] = 0;
    TrackAudible[3] = 0;
    DeleteMutedTracks();
    EXPECT_EQ(cell(0, 63, 0).Note, 1);
    EXPECT_EQ(cell(0, 63, 1).Note, 0);
    EXPECT_EQ(cell(0, 0, 2).Note, 3);
    EXPECT_EQ(cell(0, 0, 3).Note, 0);
    EXPECT_EQ(cell(0, 64, 1).Note, 2); // beyond the pattern's rows
}

TEST_F(PatternCommands, NewWithActiveTracksTakesTheFirstFreeNumber) {
    // Pattern 0 is in use and 1 is taken here, so the first free number is 2.
    PatternData[1] = AllocPatternBlock();
    PatternRows[0] = 32;
    fillTracks(0, 3);
    TrackAudible[1] = 0;
    // Gives the source pattern automation, so that the null check on pattern 2 proves the copy
    // takes cells only.
    AutomationData[0][0] = AllocAutomationBlock();
    CurPosition = 0;
    NewWithActiveTracks();
    EXPECT_EQ(CurPattern, 2);
    EXPECT_EQ(OrderList[0], 2);
    EXPECT_EQ(NumPatterns, 3);
    EXPECT_EQ(PatternRows[2], 32);
    EXPECT_EQ(cell(2, 31, 0).Note, 1);
    EXPECT_EQ(cell(2, 31, 1).Note, 0);
    EXPECT_EQ(cell(2, 31, 2).Note, 3);
    EXPECT_EQ(cell(2, 32, 0).Note, 0);
    EXPECT_EQ(AutomationData[2][0], nullptr);
    EXPECT_TRUE(hooks.called("drawOrderList"));
    EXPECT_TRUE(hooks.called("patternSelected"));
}

TEST_F(PatternCommands, NewWithActiveTracksDoesNothingWhenAll256Exist) {
    // Pattern 0 already has its block, so filling from 1 leaves no free number.
    for (int p = 1; p < MaxPatterns; ++p) PatternData[p] = AllocPatternBlock();
    NewWithActiveTracks();
    EXPECT_EQ(CurPattern, 0);
    EXPECT_TRUE(hooks.calls.empty());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(PatternCommands, ExpandAndShrinkRunThePatternSelection) {
    ExpandShrink(1);
    EXPECT_EQ(PatternRows[0], 128);
    ExpandShrink(0);
    // Two halvings from 128 rows: 128 to 64, then 64 to 32.
    ExpandShrink(0);
    EXPECT_EQ(PatternRows[0], 32);
    EXPECT_TRUE(hooks.called("patternSelected"));
}

TEST_F(PatternCommands, ClearAsksWithThePartsNameAndRefreshesTheDrumsList) {
    struct Case {
        u16 language;
        int tag;
        const char* text;
    };
    const Case cases[] = {
        {1, 0, "Do you want to erase the patterns?"},
        {1, 1, "Do you want to erase the instruments?"},
        {1, 2, "Do you want to erase the samples?"},
        {0, 2, "sons"},
    };
    for (const Case& c : cases) {
        Language = c.language;
        SetLanguage();
        prompter.shown.clear();
        hooks.clear();
        // Answering No still has to refresh the drums list, which the hook check below relies on.
        prompter.answers = {MsgAnswer::No};
        ClearSongPart(c.tag);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_NE(prompter.shown[0].text.find(c.text), std::string::npos) << prompter.shown[0].text;
        EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Question);
        EXPECT_TRUE(hooks.called("drumsSampleListChanged"));
    }
    NumPatterns = 5;
    prompter.answers = {MsgAnswer::Yes};
    ClearSongPart(0);
    EXPECT_EQ(NumPatterns, 1);
}

} // namespace
} // namespace qv2
