// Saving over an existing file: the backup the option asks for, and nothing lost when a save fails.
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>

#include "core/config_state.h"
#include "core/system_reasons.h"
#include "core/user_texts.h"
#include "file_fixture.h"
#include "formats/io/backup.h"
#include "formats/native/qv2_module.h"
#include "support/dead_process.h"

namespace qv2 {
namespace {

using test::FileTest;

std::vector<u8> text(const std::string& s) {
    return {s.begin(), s.end()};
}

// The names in the test's folder, sorted: no temporary file may remain.
TEST_F(FileTest, WithBackupsOnTheOldFileBecomesTheBackup) {
    Options[OptCreateBackups] = 1;
    test::WriteBytes(path("a.qv2"), text("first"));
    test::WriteBytes(path("a.qv2.bak"), text("older"));
    ASSERT_TRUE(SaveQV2Module(path("a.qv2")));
    EXPECT_EQ(test::ReadBytes(path("a.qv2.bak")), text("first"));
    const std::vector<u8> saved = test::ReadBytes(path("a.qv2"));
    ModuleTitle = "second";
    ASSERT_TRUE(SaveQV2Module(path("a.qv2")));
    EXPECT_EQ(test::ReadBytes(path("a.qv2.bak")), saved);
    EXPECT_EQ(test::FolderNames(dir), (std::vector<std::string>{"a.qv2", "a.qv2.bak"}));
}

// The backup is made when the new file is committed: a save that fails keeps the file and its old backup.
TEST_F(FileTest, AFailedSaveKeepsTheOlderBackup) {
    Options[OptCreateBackups] = 1;
    test::WriteBytes(path("a.qv2"), text("first"));
    test::WriteBytes(path("a.qv2.bak"), text("older"));
    {
        std::string error;
        const std::unique_ptr<SaveFile> file = CreateWithBackup(path("a.qv2"), error);
        ASSERT_NE(file, nullptr);
        EXPECT_FALSE(WriteAndCommit(*file, [](ByteWriter& out) {
            out.writeU32(1);
            throw std::bad_alloc();
        }));
    }
    EXPECT_EQ(test::ReadBytes(path("a.qv2")), text("first"));
    EXPECT_EQ(test::ReadBytes(path("a.qv2.bak")), text("older"));
    EXPECT_EQ(test::FolderNames(dir), (std::vector<std::string>{"a.qv2", "a.qv2.bak"}));
}

TEST_F(FileTest, NoBackupWhenTheOptionIsOffOrTheFileIsNew) {
    Options[OptCreateBackups] = 1;
    ASSERT_TRUE(SaveQV2Module(path("new.qv2")));
    Options[OptCreateBackups] = 0;
    test::WriteBytes(path("old.qv2"), text("old"));
    ASSERT_TRUE(SaveQV2Module(path("old.qv2")));
    EXPECT_EQ(test::FolderNames(dir), (std::vector<std::string>{"new.qv2", "old.qv2"}));
}

TEST_F(FileTest, AnUnreadableFileIsNeitherBackedUpNorReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    Options[OptCreateBackups] = 1;
    test::WriteBytes(path("locked.qv2"), text("keep"));
    ::chmod(path("locked.qv2").c_str(), 0);
    std::string error;
    EXPECT_EQ(CreateWithBackup(path("locked.qv2"), error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(SaveQV2Module(path("locked.qv2")));
    EXPECT_EQ(prompter.shown.back().icon, MsgIcon::Stop);
    ::chmod(path("locked.qv2").c_str(), 0600);
    EXPECT_EQ(test::ReadBytes(path("locked.qv2")), text("keep"));
    EXPECT_EQ(test::FolderNames(dir), std::vector<std::string>{"locked.qv2"});
}

TEST_F(FileTest, AFailedSaveLeavesTheFileThatWasThere) {
    test::WriteBytes(path("item.qvp"), text("item"));
    const bool saved = WriteItemFile(path("item.qvp"), [](ByteWriter& out) {
        out.writeU32(1);
        throw std::bad_alloc();
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(boxes(), std::vector<std::string>{Msg[MsgWriteError]});
    EXPECT_EQ(test::ReadBytes(path("item.qvp")), text("item"));
    EXPECT_EQ(test::FolderNames(dir), std::vector<std::string>{"item.qvp"});

    // A folder that does not exist cannot take the file: the save's message and the reason are shown.
    EXPECT_FALSE(SaveQV2Module(path("missing/a.qv2")));
    EXPECT_EQ(boxes().back(), MessageWithReason(Msg[MsgSaveError], SystemReasonText(ENOENT)));
}

TEST_F(FileTest, ASavedFileKeepsItsPermissionsAndItsLink) {
    test::WriteBytes(path("target.qv2"), text("old"));
    ::chmod(path("target.qv2").c_str(), 0640);
    std::filesystem::create_symlink(path("target.qv2"), path("link.qv2"));
    ASSERT_TRUE(SaveQV2Module(path("link.qv2")));
    EXPECT_TRUE(std::filesystem::is_symlink(path("link.qv2")));
    EXPECT_NE(test::ReadBytes(path("target.qv2")), text("old"));
    struct stat st {};
    ASSERT_EQ(::stat(path("target.qv2").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A save killed in the middle (kill -9) leaves its hidden temporary, and one killed while it made the backup
// leaves that copy: the next save of the file removes those of processes that no longer run, never one of a
// save still at work, nor those of another file.
TEST_F(FileTest, TheNextSaveRemovesWhatAKilledSaveLeft) {
    Options[OptCreateBackups] = 1;
    test::WriteBytes(path("a.qv2"), text("first"));
    const pid_t dead = test::DeadProcessId();
    const auto big = test::PlantTemporary(path("a.qv2"), dead, std::string(200000, 'x'));
    const auto copy = test::PlantTemporary(path("a.qv2"), dead, "first", "bak");
    const auto running = test::PlantTemporary(path("a.qv2"), ::getppid());
    const auto other = test::PlantTemporary(path("b.qv2"), dead);
    ASSERT_TRUE(SaveQV2Module(path("a.qv2")));
    EXPECT_FALSE(std::filesystem::exists(big));
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_EQ(test::FolderNames(dir),
              (std::vector<std::string>{running.filename().string(), other.filename().string(), "a.qv2",
                                        "a.qv2.bak"}));

    // An item file (pattern, instrument, envelope) the same way.
    const auto item = test::PlantTemporary(path("p.qvp"), dead);
    EXPECT_TRUE(WriteItemFile(path("p.qvp"), [](ByteWriter& out) { out.writeU32(1); }));
    EXPECT_FALSE(std::filesystem::exists(item));
}

} // namespace
} // namespace qv2
