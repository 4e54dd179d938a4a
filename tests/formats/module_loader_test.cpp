// Loading a module through the one entry that picks the reader by extension and brings the windows, the
// recent-file list and the play state in line afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config_state.h"
#include "core/file_state.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/user_texts.h"
#include "file_fixture.h"
#include "formats/modules/module_loader.h"
#include "formats/native/qv2_module.h"
#include "qv2_image.h"
#include "support/corpus.h"

namespace qv2 {
namespace {

using test::FileTest;

// The helper writes a valid native module whatever the name says. A refusal in these tests
// therefore comes from the extension alone, unless a test builds its own damaged image.
class LoaderTest : public FileTest {
protected:
    // A valid module at name, titled as given.
    std::string module(const std::string& name, const char* title = "Loaded") {
        test::ModuleImage m;
        std::vector<u8> bytes = m.bytes();
        // The title field is the 64 bytes from 42 to 105. It is zeroed first so that nothing of
        // the default title is left behind a shorter one; a longer title would run into the fields
        // after it.
        std::fill(bytes.begin() + 42, bytes.begin() + 106, 0);
        std::copy(title, title + std::strlen(title), bytes.begin() + 42);
        test::WriteBytes(path(name), bytes);
        return path(name);
    }
};

TEST_F(LoaderTest, TheExtensionChoosesTheReaderInAnyCase) {
    for (const char* name : {"song.qv2", "SONG.QV2", "Song.Qv2"}) {
        ModuleTitle = "before";
        EXPECT_TRUE(LoadModule(module(name))) << name;
        EXPECT_EQ(ModuleTitle.view(), "Loaded") << name;
    }
    EXPECT_TRUE(boxes().empty());
    // The contents are valid in both files: one extension only begins like a known one, the other
    // is missing.
    for (const char* name : {"song.qv2x", "song"}) {
        ModuleTitle = "before";
        EXPECT_FALSE(LoadModule(module(name))) << name;
        EXPECT_EQ(ModuleTitle.view(), "before") << name;
        EXPECT_EQ(boxes().back(), Msg[MsgInvalidFormat]);
        EXPECT_EQ(prompter.shown.back().icon, MsgIcon::Exclamation);
    }
}

TEST_F(LoaderTest, ALoadedSongNamesTheWindowAndTheRecentFiles) {
    for (int i = 0; i < MaxRecentFiles; ++i) RecentFiles[i] = "/old/" + std::to_string(i);
    const std::string file = module("five.qv2");
    // Replaces /old/5, so the file about to be loaded is already in the list.
    RecentFiles[5] = file;
    ASSERT_TRUE(LoadModule(file));
    EXPECT_EQ(ModuleFileName.view(), file);
    // The caption shows the file name alone, while ModuleFileName keeps the whole path.
    EXPECT_TRUE(hooks.called("setMainCaption(Quorvalind 2 - [five.qv2])"));
    EXPECT_EQ(LastModuleFolder.view(), dir.string());
    EXPECT_EQ(IdleStatusText.view(), Msg[MsgReady]);
    EXPECT_EQ(RecentFiles[0].view(), file);
    // The loaded file moves from place 5 to the top: the entries 0 to 4 each go down one place,
    // and those from 6 on stay put. It is not listed twice.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(RecentFiles[i].view(), "/old/" + std::to_string(i - 1));
    EXPECT_EQ(RecentFiles[6].view(), "/old/6");
    for (const char* hook : {"applyModuleMode", "buildRecentFilesMenu", "drumsSampleListChanged",
                             "tracksChanged", "browserSongTreeChanged"})
        EXPECT_TRUE(hooks.called(hook)) << hook;
    EXPECT_FALSE(hooks.called("showModuleMessage"));

    // A file not in the list pushes the last entry out.
    ASSERT_TRUE(LoadModule(module("new.qv2")));
    EXPECT_EQ(RecentFiles[0].view(), path("new.qv2"));
    EXPECT_EQ(RecentFiles[1].view(), file);
    // Everything has moved down one place, so /old/14 is now last and /old/15 is gone.
    EXPECT_EQ(RecentFiles[15].view(), "/old/14");
}

TEST_F(LoaderTest, AModuleThatAsksForItsMessageOpensIt) {
    test::ModuleImage m;
    // The length 4 counts the bytes after it: 1, the letter a and two zeros. The tag needs its
    // explicit length, because its fourth byte is a zero at which a plain C string would end.
    m.chunks.tag(std::string_view("MSG\0", 4)).u32v(4).u8v(1).tag("a").u8v(0).u8v(0);
    test::WriteBytes(path("m.qv2"), m.bytes());
    ASSERT_TRUE(LoadModule(path("m.qv2")));
    EXPECT_TRUE(hooks.called("showModuleMessage"));
}

TEST_F(LoaderTest, AReadErrorLeavesTheUntitledSongAndTheListAsTheyWere) {
    ModuleFileName = "/before.qv2";
    test::ModuleImage m;
    // A module without tracks is a read error. The old song is given up by then, so its file name
    // is emptied and not put back.
    m.tracks = 0;
    test::WriteBytes(path("bad.qv2"), m.bytes());
    EXPECT_FALSE(LoadModule(path("bad.qv2")));
    EXPECT_TRUE(ModuleFileName.empty());
    EXPECT_TRUE(RecentFiles[0].empty());
    EXPECT_EQ(boxes(), std::vector<std::string>{Msg[MsgReadError]});
    // The song has changed to the empty one, so the song tree is refreshed even though the load
    // failed.
    EXPECT_TRUE(hooks.called("browserSongTreeChanged"));
}

TEST_F(LoaderTest, AFileThatCannotBeOpenedGetsTheProgramsOwnMessage) {
    const std::string missing = path("gone.xm");
    // A folder with a module's extension exists but cannot be read as a file; it must get the same
    // message as a missing path.
    std::filesystem::create_directory(path("folder.qv2"));
    for (const std::string& name : {missing, path("folder.qv2")}) {
        prompter.shown.clear();
        EXPECT_FALSE(LoadModule(name)) << name;
        EXPECT_EQ(boxes(), std::vector<std::string>{MsgWith(MsgUnableToRead, name)}) << name;
    }
}

// One case: the option and play state before the load, the file, whose extension decides if it is
// accepted, and the play state expected afterwards.
struct Resume {
    bool playAfterLoad;
    u8 stateBefore;
    const char* file;
    u8 stateAfter;
};

TEST_F(LoaderTest, PlaybackResumesByTheRule) {
    // With the option off, the state from before the load comes back; with it on, the song plays
    // whatever the state was.
    const Resume cases[] = {
        {false, PlayStopped, "ok.qv2", PlayStopped}, {false, PlayPatternLoop, "ok.qv2", PlayPatternLoop},
        {true, PlayStopped, "ok.qv2", PlaySong},     {true, PlayPatternLoop, "ok.qv2", PlaySong},
        {true, PlayStopped, "ok.mp3", PlaySong}, // even a refused file starts the current song
    };
    for (const Resume& r : cases) {
        SCOPED_TRACE(std::string(r.file) + " option " + std::to_string(r.playAfterLoad) + " state " +
                     std::to_string(r.stateBefore));
        // The play state is global, so each case first undoes what the one before it left running.
        StopPlay();
        if (r.stateBefore != PlayStopped) StartPlay(r.stateBefore);
        // Without the right starting state the result below would prove nothing.
        ASSERT_EQ(PlayState.load(), r.stateBefore);
        Options[OptPlayAfterLoad] = r.playAfterLoad;
        // The result is ignored because the mp3 case is meant to be refused.
        LoadModule(module(r.file));
        EXPECT_EQ(PlayState.load(), r.stateAfter);
    }
}

// The damaged modules of the corpus end without a fault; a refused or failed load says why.
TEST_F(LoaderTest, DamagedCorpusFilesEndCleanly) {
    const std::filesystem::path broken = std::filesystem::path(QV2_CORPUS_DIR) / "broken";
    if (!std::filesystem::exists(broken)) GTEST_SKIP() << test::NoCorpusText();
    for (const auto& entry : std::filesystem::directory_iterator(broken)) {
        // Cleared for each file, so that a box found below belongs to this file.
        prompter.shown.clear();
        const bool loaded = LoadModule(entry.path().string());
        if (!loaded) {
            EXPECT_FALSE(boxes().empty()) << entry.path();
        }
        // The counts run on over all files. Being equal after each one means that no load leaves a
        // sound open, whether it succeeded or not.
        EXPECT_EQ(engine.count("openSound"), engine.count("closeSound")) << entry.path();
    }
}

} // namespace
} // namespace qv2
