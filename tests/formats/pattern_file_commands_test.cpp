// Pattern > Load and Save: the dialogs' texts and folder, the default name, ".qvp" appended, the mode's
// format.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config_state.h"
#include "core/user_texts.h"
#include "file_fixture.h"
#include "formats/native/pattern_file_commands.h"

namespace qv2 {
namespace {

using PatternFileCommands = test::FileTest;

TEST_F(PatternFileCommands, SaveProposesTheNumberAndAppendsTheExtension) {
    EXPECT_EQ(DefaultPatternFileName(10), "Pattern0A.qvp");
    EXPECT_EQ(DefaultPatternFileName(255), "PatternFF.qvp");

    PatternData[10] = AllocPatternBlock();
    CurPattern = 10;
    NativeCell(PatternData[10], 5, 2)->Note = 40;
    // The prompter's texts are the answers the dialogs get. This one has no extension, yet the
    // file on disk must be riff.qvp.
    prompter.texts = {path("riff")};
    ASSERT_TRUE(SavePatternCommand());
    EXPECT_TRUE(std::filesystem::exists(path("riff.qvp")));
    EXPECT_EQ(LastPatternFolder.str(), dir.string());
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0], Msg[MsgSavePattern]);

    // Clearing the note first means that the 40 found below can only come from the file.
    NativeCell(PatternData[10], 5, 2)->Note = 0;
    prompter.texts = {path("riff.qvp")};
    ASSERT_TRUE(LoadPatternCommand());
    EXPECT_EQ(NativeCell(PatternData[10], 5, 2)->Note, 40);
    EXPECT_EQ(prompter.asked[1], Msg[MsgLoadPattern]);
}

// With no text queued a dialog counts as cancelled: both commands return false and the folder
// stays unset.
TEST_F(PatternFileCommands, CancelDoesNothingAndAnXMPatternIsRefusedNatively) {
    EXPECT_FALSE(SavePatternCommand());
    EXPECT_FALSE(LoadPatternCommand());
    EXPECT_TRUE(LastPatternFolder.empty());

    ModuleMode = 1;
    prompter.texts = {path("x.qvp")};
    // Saved while ModuleMode is 1, the file carries the XM kind, so loading it in mode 0 fails and
    // shows a box.
    ASSERT_TRUE(SavePatternCommand());
    ModuleMode = 0;
    prompter.texts = {path("x.qvp")};
    EXPECT_FALSE(LoadPatternCommand());
    EXPECT_FALSE(prompter.shown.empty());
}

} // namespace
} // namespace qv2
