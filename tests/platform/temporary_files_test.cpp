// Temporaries beside a target: the names that carry their process, and the removal of those whose process
// has ended.
#include <gtest/gtest.h>

#include "platform/temporary_files.h"
#include "support/dead_process.h"

namespace qv2::test {
namespace {

// Covers the life of a temporary file beside its target: its name carries the process that made
// it, that number is read back from the name, and the file is removed once the process has ended.
// Planted files stand in for what other processes left behind. Creating a temporary runs the same
// clean-up first, so leftovers go without a separate call.
TEST(TemporaryFiles, OwnerIsReadOnlyFromATemporaryOfThatTarget) {
    struct Case {
        std::string_view file, target;
        pid_t owner;
    };
    // A name is a dot, the target, .tmp or .bak, the process number, a dash and a serial:
    // ".song.qv2.tmp1234-0" belongs to 1234. An owner of 0 means the name is not such a temporary,
    // which covers a process number too large for pid_t.
    const Case cases[] = {
        {".song.qv2.tmp1234-0", "song.qv2", 1234},
        {".song.qv2.bak77-12", "song.qv2", 77},
        {".song.qv2.tmp1234-0", "song", 0}, // another target's
        {".song.qv2.tmp1234-0.tmp5-1", "song.qv2", 0},
        {"song.qv2.tmp1234-0", "song.qv2", 0}, // not hidden
        {".song.qv2.tmp1234", "song.qv2", 0},  // no serial
        {".song.qv2.tmp-1-0", "song.qv2", 0},
        {".song.qv2.tmp0-0", "song.qv2", 0},
        {".song.qv2.tmp99999999999-0", "song.qv2", 0},
        {".song.qv2.old1234-0", "song.qv2", 0}, // another kind
        {".song.qv2.tmp1234-0x", "song.qv2", 0},
        {".tmp1-0", "", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TemporaryOwner(c.file, c.target), c.owner) << c.file;
}

TEST(TemporaryFiles, OnlyTheDeadTemporariesOfTheTargetGo) {
    TempFolder dir;
    const auto target = dir / "song.qv2";
    WriteFileText(target, "old song");
    const pid_t dead = DeadProcessId();
    const auto deadTemp = PlantTemporary(target, dead, std::string(4096, 'x'));
    const auto deadBackup = PlantTemporary(target, dead, "b", "bak");
    const auto live = PlantTemporary(target, ::getpid());
    const auto parent = PlantTemporary(target, ::getppid());
    const auto otherTarget = PlantTemporary(dir / "other.qv2", dead);
    EXPECT_EQ(RemoveDeadTemporaries(target), 2);
    EXPECT_FALSE(std::filesystem::exists(deadTemp));
    EXPECT_FALSE(std::filesystem::exists(deadBackup));
    for (const auto& kept : {live, parent, otherTarget, target})
        EXPECT_TRUE(std::filesystem::exists(kept)) << kept;
    // A folder that does not exist counts as nothing to remove, not as an error.
    EXPECT_EQ(RemoveDeadTemporaries(dir / "missing-folder" / "x"), 0);
}

TEST(TemporaryFiles, CreatingOneRemovesTheDeadOnesFirst) {
    TempFolder dir;
    const auto target = dir / "song.qv2";
    const auto deadTemp = PlantTemporary(target, DeadProcessId());
    std::string name;
    const int fd = CreateTemporaryBeside(target, TemporaryKind, name, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_FALSE(std::filesystem::exists(deadTemp));
    EXPECT_EQ(TemporaryOwner(std::filesystem::path(name).filename().string(), "song.qv2"), ::getpid());
    EXPECT_EQ(std::filesystem::path(name).parent_path(), dir.path());
    // A second one is another file.
    std::string second;
    const int fd2 = CreateTemporaryBeside(target, TemporaryKind, second);
    ASSERT_GE(fd2, 0);
    ::close(fd2);
    EXPECT_NE(name, second);
    // The target itself was not created, so the two files are the temporaries. The second call
    // left the first one alone, as its process is still running.
    EXPECT_EQ(FolderNames(dir.path()).size(), 2u);
}

} // namespace
} // namespace qv2::test
