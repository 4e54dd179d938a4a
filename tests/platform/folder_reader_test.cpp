// The browser's folder reader and mount table: raw names, kinds after links, no FIFO taken for a file, and
// the volumes a user browses from a fixture table.
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/folder_reader.h"
#include "platform/mounted_volumes.h"
#include "support/temp_folder.h"

namespace qv2 {
namespace {

// Builds a real folder with files, links and a FIFO and checks how each is classified, then parses
// a made-up mount table and checks which volumes are offered. kindOf() looks up one entry by name
// for the first test; a missing name is recorded as a failure and also yields Other, so for the
// entries expected to be Other only that record tells the two apart. The second test passes the
// question of removable devices in as a callback, so its result does not depend on the machine.
FolderEntryKind kindOf(const std::vector<FolderEntry>& entries, const std::string& name) {
    const auto it =
        std::find_if(entries.begin(), entries.end(), [&](const FolderEntry& e) { return e.name == name; });
    EXPECT_NE(it, entries.end()) << name;
    return it != entries.end() ? it->kind : FolderEntryKind::Other;
}

TEST(FolderReader, EntriesWithRawNamesAndKindsAfterLinks) {
    test::TempFolder folder;
    namespace fs = std::filesystem;
    test::WriteFileText(folder / "kick.wav", "x");
    test::WriteFileText(folder / ".hidden.xm", "x");
    // The byte E9 before a dot is not valid UTF-8. The name must come back byte for byte, or the
    // file could not be opened by it.
    const std::string latin1 = "caf\xE9.mod"; // not UTF-8
    test::WriteFileText(folder / latin1, "x");
    fs::create_directory(folder / "sub");
    fs::create_directory(folder / "sub" / "deeper");
    fs::create_symlink(folder / "kick.wav", folder / "link.wav");
    fs::create_directory_symlink(folder / "sub", folder / "linked folder");
    // The target does not exist, so following the link gives no kind and the entry is Other, yet
    // it is still listed.
    fs::create_symlink(folder / "gone", folder / "broken.wav");
    // Opening a FIFO for reading normally blocks until someone writes to it, so it must not pass
    // for a file in spite of its ".wav" name.
    ASSERT_EQ(::mkfifo((folder / "pipe.wav").c_str(), 0600), 0);

    const auto entries = ReadFolder(folder.path().string());
    ASSERT_TRUE(entries);
    // Links, the broken one too, and the hidden file count. "deeper" does not, as it lies one
    // level down.
    EXPECT_EQ(entries->size(), 8u); // no "." or ".."
    EXPECT_EQ(kindOf(*entries, "kick.wav"), FolderEntryKind::File);
    EXPECT_EQ(kindOf(*entries, ".hidden.xm"), FolderEntryKind::File);
    EXPECT_EQ(kindOf(*entries, latin1), FolderEntryKind::File);
    EXPECT_EQ(kindOf(*entries, "sub"), FolderEntryKind::Folder);
    EXPECT_EQ(kindOf(*entries, "link.wav"), FolderEntryKind::File);
    EXPECT_EQ(kindOf(*entries, "linked folder"), FolderEntryKind::Folder);
    EXPECT_EQ(kindOf(*entries, "broken.wav"), FolderEntryKind::Other);
    EXPECT_EQ(kindOf(*entries, "pipe.wav"), FolderEntryKind::Other);

    EXPECT_TRUE(HoldsFolder(folder.path().string()));
    EXPECT_TRUE(HoldsFolder((folder / "sub").string()));
    EXPECT_FALSE(HoldsFolder((folder / "sub" / "deeper").string()));
    EXPECT_FALSE(ReadFolder((folder / "missing").string()));
    // A path that is a file gives an empty result, just as a missing one does.
    EXPECT_FALSE(ReadFolder((folder / "kick.wav").string()));
    // The root already ends in a slash, which must not be doubled.
    EXPECT_EQ(JoinPath("/", "a"), "/a");
    EXPECT_EQ(JoinPath("/m", "a"), "/m/a");
}

TEST(MountedVolumes, DisksAndNetworkSharesFromTheMountTable) {
    // The mount point is the fifth field, with a blank written as \040, and the file system type
    // follows the lone dash. Of 14 lines six remain: the root, the boot and kernel mounts, the
    // squashfs image, the tmpfs, the mount of a subfolder and the malformed line all drop out.
    const std::string table = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                              "23 22 0:21 / /proc rw - proc proc rw\n"
                              "24 22 8:2 / /boot rw shared:2 - ext4 /dev/sda2 rw\n"
                              "25 24 8:3 / /boot/efi rw shared:3 - vfat /dev/sda3 rw\n"
                              "26 22 8:4 / /home/user/Music\\040Library rw shared:4 - ext4 /dev/sda4 rw\n"
                              "27 22 8:4 /sub /srv/bound rw shared:4 - ext4 /dev/sda4 rw\n"
                              "28 22 7:0 / /snap/core/1 ro - squashfs /dev/loop0 ro\n"
                              "29 22 7:1 / /mnt/image ro - iso9660 /dev/loop1 ro\n"
                              "30 22 8:17 / /media/user/STICK rw - vfat /dev/sdb1 rw\n"
                              "31 22 8:33 / /mnt/backup rw - ext4 /dev/sdc1 rw\n"
                              "32 22 0:50 / /mnt/nas rw - nfs4 server:/export rw\n"
                              "33 22 0:51 / /mnt/remote rw - fuse.sshfs me@host:/ rw\n"
                              "34 22 0:52 / /tmp rw - tmpfs tmpfs rw\n"
                              "garbage line\n";
    const auto volumes =
        VolumesFromMountInfo(table, [](const std::string& device) { return device == "/dev/sdc1"; });
    struct Expected {
        const char* mountPoint;
        const char* label;
        VolumeKind kind;
    };
    const Expected expected[] = {
        {"/home/user/Music Library", "Music Library", VolumeKind::Fixed},
        {"/mnt/image", "image", VolumeKind::Fixed},
        {"/media/user/STICK", "STICK", VolumeKind::Removable},
        {"/mnt/backup", "backup", VolumeKind::Removable},
        {"/mnt/nas", "nas", VolumeKind::Network},
        {"/mnt/remote", "remote", VolumeKind::Network},
    };
    // Stops the test on a wrong count, since the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(volumes.size(), std::size(expected));
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        EXPECT_EQ(volumes[i].mountPoint, expected[i].mountPoint);
        EXPECT_EQ(volumes[i].label, expected[i].label);
        EXPECT_EQ(volumes[i].kind, expected[i].kind) << volumes[i].mountPoint;
    }
    // The system's own table reads without trouble.
    for (const MountedVolume& v : MountedVolumes()) EXPECT_FALSE(v.mountPoint.empty());
}

} // namespace
} // namespace qv2
