// The registry's hive files: persistence, durable writes, two processes, damaged files, the folder.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace qv2 {
namespace {

using namespace std::string_view_literals;

// Checks that settings survive on disk: values are set through key handles, written to a hive
// file, and read back by a second store on the same folder. Changes stay pending until flush or
// the store's destructor writes them, so a reading store is opened after one of these. A hive is
// flattened into a list of entries, which lets two stores be compared with one ==, order included.
// The later tests make writes fail, share a folder between stores or processes, and feed in text
// that must be refused.
struct Dump {
    std::string path, name;
    RegType type;
    std::vector<std::byte> data;
    bool operator==(const Dump&) const = default;
};

// Every key and value of a key's subtree, in enumeration order.
void DumpKey(const RegKey& key, const std::string& path, std::vector<Dump>& out) {
    std::string name;
    // Values come first, then the subkeys with their own contents, so the list is depth first and
    // a change of order counts as a difference.
    for (std::uint32_t i = 0;; ++i) {
        std::uint32_t size = 0;
        RegType type{};
        // The empty buffer asks for the size alone and succeeds whatever the value's length, so
        // another status ends the loop. The second call then passes a buffer of exactly that size.
        if (key.enumValue(i, name, {}, &size, &type) != RegStatus::Success) break;
        std::vector<std::byte> data(size);
        EXPECT_EQ(key.enumValue(i, name, data, &size, &type), RegStatus::Success);
        out.push_back({path, name, type, data});
    }
    for (std::uint32_t i = 0; key.enumKey(i, name) == RegStatus::Success; ++i) {
        RegKey sub;
        EXPECT_EQ(key.openKey(name, RegAccess::Read, sub), RegStatus::Success);
        // A key gets an entry of its own, since one without values or subkeys would otherwise
        // vanish from the list unnoticed.
        out.push_back({path + "\\" + name, {}, RegType::None, {}});
        DumpKey(sub, path + "\\" + name, out);
    }
}

std::vector<Dump> DumpHive(RegistryStore& store, RegHive hive = RegHive::CurrentUser) {
    std::vector<Dump> out;
    DumpKey(store.root(hive), "", out);
    return out;
}

std::vector<std::byte> Text(std::string_view s) {
    // The length comes from the view, so embedded zeros stay and no terminator is added:
    // "a\0b\0\0"sv gives five bytes, "abc" gives three.
    auto b = std::as_bytes(std::span(s.data(), s.size()));
    return {b.begin(), b.end()};
}

RegKey ProgramKey(RegistryStore& store) {
    RegKey key;
    // createKey also succeeds on a key that exists, so writers and readers share this helper. In a
    // reading store a lost key would be made anew here, and the loss shows when its value is
    // queried.
    EXPECT_EQ(store.root(RegHive::CurrentUser).createKey("Software\\Maker\\Program", key),
              RegStatus::Success);
    return key;
}

TEST(RegistryFile, EverythingSurvivesARoundTrip) {
    test::TempFolder folder;
    std::vector<Dump> written;
    {
        RegistryStore store(folder.path());
        RegKey key = ProgramKey(store);
        RegKey odd;
        key.setString("Plain", "C:\\Music\\song \"one\".qv2");
        key.setString("Utf8", "Fréquence");
        key.setValue("Cp1252", RegType::String, Text("caf\xE9\n\t\x01\0"sv));
        key.setValue("NoZero", RegType::String, Text("abc"));
        key.setDword("Dword", 0xDEADBEEF);
        // Two bytes under a type that normally has four: the file has to keep the type and the odd
        // length together.
        key.setValue("ShortDword", RegType::Dword, Text("ab"));
        key.setValue("Empty", RegType::Binary, {});
        key.setValue("Multi", static_cast<RegType>(7), Text("a\0b\0\0"sv));
        key.setValue("", RegType::Binary, Text("default"));
        key.setValue("we=ird \"name\\\"", RegType::Binary, Text("x"));
        key.createKey("Colors", odd);
        // Reuses the handle: odd moves from Colors to this key, so the value named by two bytes
        // that are not UTF-8 lands here and Colors stays empty.
        key.createKey("50% [off]", odd);
        odd.setDword("\xFF\xFE", 1);
        store.root(RegHive::LocalMachine).setDword("AtRoot", 7);
        written = DumpHive(store);
        EXPECT_EQ(store.flush(), RegStatus::Success);
    }
    RegistryStore reread(folder.path());
    EXPECT_EQ(DumpHive(reread), written);
    std::array<std::byte, 4> b{};
    EXPECT_EQ(reread.root(RegHive::LocalMachine).queryValue("atroot", b), RegStatus::Success);
    // A backward search from position 0 can match at the very start alone, so 0 means the file
    // begins with this line.
    EXPECT_EQ(test::ReadFileText(reread.hiveFile(RegHive::CurrentUser)).rfind("QV2 registry hive 1\n", 0),
              0u);
}

// The store is a temporary that dies at the end of its statement, after the key handle made from
// it. No flush is called, so the destructor has to write Kept.
TEST(RegistryFile, AStoreFlushesWhatIsPendingWhenItGoes) {
    test::TempFolder folder;
    { ProgramKey(*std::make_unique<RegistryStore>(folder.path())).setDword("Kept", 1); }
    RegistryStore reread(folder.path());
    std::array<std::byte, 4> b{};
    EXPECT_EQ(ProgramKey(reread).queryValue("Kept", b), RegStatus::Success);
}

TEST(RegistryFile, AnInterruptedWriteLeavesTheOldFileWhole) {
    for (RegFaultPoint point :
         {RegFaultPoint::CreateTemp, RegFaultPoint::Write, RegFaultPoint::Sync, RegFaultPoint::Rename}) {
        SCOPED_TRACE(static_cast<int>(point));
        test::TempFolder folder;
        RegistryStore store(folder.path());
        RegKey key = ProgramKey(store);
        key.setString("Value", "old");
        // Puts a good file in place first, so that there is an old state to keep and a settled
        // folder listing to compare with.
        ASSERT_EQ(store.flush(), RegStatus::Success);
        const std::string before = test::ReadFileText(store.hiveFile(RegHive::CurrentUser));
        const auto entries = test::FolderNames(folder.path());

        key.setString("Value", "new, and a good deal longer than the old one");
        // Answering true makes the flush fail at that stage; the hook does so for the one point
        // under test.
        store.setFaultHook([point](RegFaultPoint p) { return p == point; });
        EXPECT_EQ(store.flush(), RegStatus::IoError);
        EXPECT_EQ(test::ReadFileText(store.hiveFile(RegHive::CurrentUser)), before);
        EXPECT_EQ(test::FolderNames(folder.path()), entries); // no temporary file left behind
        {
            // This store knows nothing but the file, so it finds "old": three letters and the
            // terminating zero make 4 bytes.
            RegistryStore other(folder.path());
            std::array<std::byte, 64> b{};
            std::uint32_t size = 0;
            ASSERT_EQ(ProgramKey(other).queryValue("Value", b, &size), RegStatus::Success);
            EXPECT_EQ(size, 4u);
        }
        // The change is still pending and the next flush writes it.
        store.setFaultHook({});
        EXPECT_EQ(store.flush(), RegStatus::Success);
        RegistryStore after(folder.path());
        std::uint32_t size = 0;
        ASSERT_EQ(ProgramKey(after).queryValue("Value", {}, &size), RegStatus::Success);
        EXPECT_EQ(size, 45u);
    }
}

// Interleaves changes from two stores on one folder. If a flush simply wrote its own memory over
// the file, the tracker's second one would bring back the deleted value and drop Language and
// Colors.
TEST(RegistryFile, TwoStoresKeepEachOthersWrites) {
    test::TempFolder folder;
    RegistryStore tracker(folder.path());
    RegistryStore setup(folder.path());
    RegKey t = ProgramKey(tracker);
    RegKey s = ProgramKey(setup);
    t.setDword("Shared", 1);
    t.setDword("FromSetupToDelete", 1);
    ASSERT_EQ(tracker.flush(), RegStatus::Success);

    RegKey colors;
    s = ProgramKey(setup); // opening picks up the tracker's flush
    s.deleteValue("FromSetupToDelete");
    s.setString("Language", "setup");
    s.createKey("Colors", colors);
    t.setString("Windows", "tracker");
    t.setDword("Shared", 2);
    ASSERT_EQ(setup.flush(), RegStatus::Success);
    ASSERT_EQ(tracker.flush(), RegStatus::Success); // re-reads, replays its own changes, writes

    RegistryStore reader(folder.path());
    RegKey r = ProgramKey(reader);
    std::array<std::byte, 16> b{};
    EXPECT_EQ(r.queryValue("Language", b), RegStatus::Success);
    EXPECT_EQ(r.queryValue("Windows", b), RegStatus::Success);
    EXPECT_EQ(r.queryValue("FromSetupToDelete", b), RegStatus::NotFound);
    EXPECT_EQ(r.openKey("Colors", RegAccess::Read, colors), RegStatus::Success);
    std::uint32_t size = 0;
    ASSERT_EQ(r.queryValue("Shared", b, &size), RegStatus::Success);
    EXPECT_EQ(b[0], std::byte{2}); // the later flush wins for the value both changed
    // The tracker's own view now holds the setup's values too.
    EXPECT_EQ(t.queryValue("Language", b), RegStatus::Success);
}

// Parent and child each add 25 values to the same key at once. If one process could write between
// the other's read and write of the file, its value would be overwritten, so finding the full 50
// shows that flushes do not overlap.
TEST(RegistryFile, TwoProcessesFlushingAtOnceLoseNothing) {
    test::TempFolder folder;
    constexpr int Rounds = 25;
    auto writeRounds = [&](const char* prefix) {
        // Made inside the lambda, hence after the fork: the processes share the folder but no
        // store.
        RegistryStore store(folder.path());
        for (int i = 0; i < Rounds; ++i) {
            RegKey key = ProgramKey(store);
            key.setDword(std::string(prefix) + std::to_string(i), static_cast<std::uint32_t>(i));
            if (store.flush() != RegStatus::Success) return false;
        }
        return true;
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit skips the destructors of the test's locals and the remaining tests, which are the
    // parent's business; the exit code carries the result across.
    if (child == 0) ::_exit(writeRounds("child") ? 0 : 1);
    EXPECT_TRUE(writeRounds("parent"));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    RegistryStore reader(folder.path());
    RegKey r = ProgramKey(reader);
    std::array<std::byte, 4> b{};
    for (int i = 0; i < Rounds; ++i) {
        EXPECT_EQ(r.queryValue("child" + std::to_string(i), b), RegStatus::Success) << i;
        EXPECT_EQ(r.queryValue("parent" + std::to_string(i), b), RegStatus::Success) << i;
    }
}

TEST(RegistryFile, ADamagedFileIsSetAsideAndTheDefaultsApply) {
    const std::string good =
        "QV2 registry hive 1\n[Software]\n[Software\\P]\n\"V\"=dword:00000001\nend of hive\n";
    std::string deep;
    // Runs up to and including MaxKeyDepth, which gives one part more than allowed: a limit of 3
    // would yield k\k\k\k.
    for (std::size_t i = 0; i <= MaxKeyDepth; ++i) deep += i ? "\\k" : "k";
    // The faults after the missing end mark, in order: g is no hex digit, a comma without a byte
    // after it, a dword short of eight digits, one value named twice (case is ignored), a value
    // ahead of the first key, a key listed twice, an empty part in a path, an unclosed string, an
    // unknown escape, and text after the end mark.
    const std::string damaged[] = {
        "",
        "garbage\n",
        "QV2 registry hive 1\n[Software]\n[Software\\P]\n\"V\"=dword:00000001\n", // cut: no end mark
        "QV2 registry hive 1\n[Software\\P]\n\"V\"=hex:0g\nend of hive\n",
        "QV2 registry hive 1\n[Software\\P]\n\"V\"=hex:01,\nend of hive\n",
        "QV2 registry hive 1\n[Software\\P]\n\"V\"=dword:1\nend of hive\n",
        "QV2 registry hive 1\n[Software\\P]\n\"V\"=dword:00000001\n\"v\"=hex:\nend of hive\n",
        "QV2 registry hive 1\n\"V\"=hex:01\n[Software]\nend of hive\n",
        "QV2 registry hive 1\n[Software\\P]\n[software\\p]\nend of hive\n",
        "QV2 registry hive 1\n[Software\\\\P]\nend of hive\n",
        "QV2 registry hive 1\n[Software\\P]\n\"V\"=\"open\nend of hive\n",
        "QV2 registry hive 1\n[Software\\P]\n\"V\"=\"bad \\q escape\"\nend of hive\n",
        "QV2 registry hive 1\n[Software]\nend of hive\n[Software\\P]\n",
        "QV2 registry hive 1\n[" + deep + "]\nend of hive\n", // keys nested too deep
    };
    {
        // The control: the undamaged text must load, so that the refusals below come from the
        // faults and not from the format.
        test::TempFolder folder;
        test::WriteFileText(folder / "user.reg", good);
        RegistryStore store(folder.path());
        RegKey p;
        EXPECT_EQ(store.root(RegHive::CurrentUser).openKey("Software\\P", RegAccess::Read, p),
                  RegStatus::Success);
    }
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        test::TempFolder folder;
        test::WriteFileText(folder / "user.reg", text);
        RegistryStore store(folder.path());
        // Nothing is salvaged: even the text with a valid V in Software\P leaves just the Software
        // key that a new hive starts with.
        EXPECT_EQ(DumpHive(store), (std::vector<Dump>{{"\\Software", "", RegType::None, {}}}));
        EXPECT_EQ(test::ReadFileText(folder / "user.reg.damaged"), text);
        EXPECT_FALSE(std::filesystem::exists(folder / "user.reg"));
        ProgramKey(store).setDword("Fresh", 1);
        ASSERT_EQ(store.flush(), RegStatus::Success);
        RegistryStore reread(folder.path());
        std::array<std::byte, 4> b{};
        EXPECT_EQ(ProgramKey(reread).queryValue("Fresh", b), RegStatus::Success);
    }
}

// A key nested deeper than a hive file may hold is refused, so that a flush never writes a file that reads
// back as damaged (and so loses every setting in it).
TEST(RegistryFile, KeysNestNoDeeperThanTheFileReadsBack) {
    test::TempFolder folder;
    std::string deepest;
    for (std::size_t i = 0; i < MaxKeyDepth; ++i) deepest += i ? "\\k" : "k";
    {
        RegistryStore store(folder.path());
        RegKey root = store.root(RegHive::CurrentUser);
        RegKey key, deeper;
        ASSERT_EQ(root.createKey(deepest, key), RegStatus::Success);
        // Depth counts from the hive's root, not from the handle, so one more part is refused both
        // relative to the deepest key and as a full path. Opening reports InvalidName too, not
        // NotFound.
        EXPECT_EQ(key.createKey("one", deeper), RegStatus::InvalidName);
        EXPECT_EQ(root.createKey(deepest + "\\one", deeper), RegStatus::InvalidName);
        EXPECT_EQ(root.openKey(deepest + "\\one", RegAccess::Read, deeper), RegStatus::InvalidName);
        EXPECT_FALSE(deeper);
        ProgramKey(store).setDword("Kept", 1);
        ASSERT_EQ(store.flush(), RegStatus::Success);
    }
    RegistryStore reread(folder.path());
    std::array<std::byte, 4> b{};
    EXPECT_EQ(ProgramKey(reread).queryValue("Kept", b), RegStatus::Success);
    RegKey key;
    EXPECT_EQ(reread.root(RegHive::CurrentUser).openKey(deepest, RegAccess::Read, key), RegStatus::Success);
    EXPECT_FALSE(std::filesystem::exists(folder / "user.reg.damaged"));
}

// A hive too large to be read back is not written: the old file stays whole, and once the hive is small
// enough again the next flush writes it.
TEST(RegistryFile, AHiveTooLargeToReadBackIsNotWritten) {
    test::TempFolder folder;
    RegistryStore store(folder.path());
    RegKey key = ProgramKey(store);
    key.setDword("Kept", 1);
    ASSERT_EQ(store.flush(), RegStatus::Success);
    const std::string before = test::ReadFileText(store.hiveFile(RegHive::CurrentUser));
    // Written as "hex:" text, three characters a byte: over the 16 MiB a hive file may have.
    key.setValue("Huge", RegType::Binary, std::vector<std::byte>(6 * 1024 * 1024));
    // 6 MiB of data come to about 18 MiB of text, so the flush is refused and the file stays as it
    // was.
    EXPECT_EQ(store.flush(), RegStatus::IoError);
    EXPECT_EQ(test::ReadFileText(store.hiveFile(RegHive::CurrentUser)), before);
    key.deleteValue("Huge");
    key.setDword("Later", 2);
    ASSERT_EQ(store.flush(), RegStatus::Success);
    RegistryStore reread(folder.path());
    std::array<std::byte, 4> b{};
    EXPECT_EQ(ProgramKey(reread).queryValue("Kept", b), RegStatus::Success);
    EXPECT_EQ(ProgramKey(reread).queryValue("Later", b), RegStatus::Success);
    EXPECT_FALSE(std::filesystem::exists(folder / "user.reg.damaged"));
}

TEST(RegistryFile, TheFolderComesFromTheEnvironment) {
    {
        test::ScopedEnv dir("QV2_REGISTRY_DIR", "/some/where");
        EXPECT_EQ(RegistryStore::defaultFolder(), "/some/where");
    }
    // Unset until the test ends, because a value from the caller's environment would win over the
    // two settings tried below.
    test::ScopedEnv noDir("QV2_REGISTRY_DIR", std::nullopt);
    {
        test::ScopedEnv config("XDG_CONFIG_HOME", "/home/u/.cfg");
        EXPECT_EQ(RegistryStore::defaultFolder(), "/home/u/.cfg/Tolvanix");
    }
    test::ScopedEnv noConfig("XDG_CONFIG_HOME", std::nullopt);
    test::ScopedEnv home("HOME", "/home/u");
    EXPECT_EQ(RegistryStore::defaultFolder(), "/home/u/.config/Tolvanix");

    test::TempFolder folder;
    RegistryStore store(folder / "not" / "yet");
    // While scoped lives, registry() gives this store, so the write goes to the test's folder.
    // Neither "not" nor "yet" exists so far, and the flush has to create both.
    ScopedRegistry scoped(store);
    ProgramKey(registry()).setDword("V", 1);
    EXPECT_EQ(registry().flush(), RegStatus::Success);
    EXPECT_TRUE(std::filesystem::exists(folder / "not" / "yet" / "user.reg"));
}

} // namespace
} // namespace qv2
