// The records an installation writes, and the tracker's configuration reading them back.
#include <gtest/gtest.h>

#include <cstring>

#include "core/config.h"
#include "core/config_colors.h"
#include "core/config_desktop.h"
#include "core/config_fixture.h"
#include "core/config_state.h"
#include "installer/setup_fixture.h"
#include "platform/registry_access.h"

namespace qv2::test {
namespace {

using setup::RecordInputs;

// Calls WriteRegistry directly with hand-filled inputs, without a wizard or a set, and reads the
// store back. A test starts from inputs(), an administrator's installation into a new menu folder,
// and alters just the members it is about. The last tests let the tracker's own configuration code
// read the same store and check the rights probe.
class RecordsTest : public SetupTest {
protected:
    RecordInputs inputs() {
        RecordInputs in;
        in.registryPath = installFolder().string();
        // All five extension bits set; a later installation with fewer bits is merged into this.
        in.extensionsMask = 0x1F;
        in.shortcutsMask = setup::ProgramsMenuBit;
        in.startMenuPath = paths.applications.string();
        in.newMenuFolder = "Quorvalind 2";
        in.toolsFolder = paths.toolsFolder;
        return in;
    }
    void write(const RecordInputs& in) { setup::WriteRegistry(store, paths, in, ctx.runTool); }
    std::string str(RegKey k, std::string_view name) {
        return setup::ReadStringValue(k, name).value_or("<none>");
    }
    // A missing value gives an empty vector, so the size has to be checked before a range is taken
    // from the result.
    std::vector<std::uint8_t> bytes(RegKey k, std::string_view name) {
        auto v = setup::ReadValueBytes(k, name);
        std::vector<std::uint8_t> out;
        if (v)
            for (auto b : *v) out.push_back(static_cast<std::uint8_t>(b));
        return out;
    }
};

TEST_F(RecordsTest, AdministratorGetsTypesProgramKeyAndUserValues) {
    write(inputs());
    const std::string path = installFolder().string();
    RegKey classes = machineKey("Software\\Classes");
    ASSERT_TRUE(classes);
    for (const auto& type : setup::FileTypes) {
        // Declared inside the loop so that no key of the previous type is carried over.
        RegKey ext, cls, icon, command;
        ASSERT_EQ(classes.openKey(type.extension, RegAccess::Read, ext), RegStatus::Success)
            << type.extension;
        EXPECT_EQ(str(ext, ""), setup::ClassName(type));
        ASSERT_EQ(classes.openKey(setup::ClassName(type), RegAccess::Read, cls), RegStatus::Success);
        EXPECT_EQ(str(cls, ""), type.description);
        cls.openKey("DefaultIcon", RegAccess::Read, icon);
        EXPECT_EQ(str(icon, ""), path + "/qv2," + std::to_string(type.icon));
        // Success of the open is the test itself: types without an open command must not have the
        // key at all, not merely an empty one.
        const bool hasCommand =
            cls.openKey("Shell\\Open\\Command", RegAccess::Read, command) == RegStatus::Success;
        EXPECT_EQ(hasCommand, type.openCommand) << type.extension;
        if (hasCommand) {
            // Program and argument are quoted separately, so that spaces in either path do not
            // split the command.
            EXPECT_EQ(str(command, ""), "\"" + path + "/qv2\" \"%1\"");
        }
    }
    // Spelled out in full, since the loop compares ClassName with itself and would not notice a
    // change in the naming.
    EXPECT_EQ(str(machineKey("Software\\Classes\\.qvs"), ""), "Quorvalind.sample");
    EXPECT_EQ(str(machineKey("Software\\Classes\\.xi"), ""), "Quorvalind.instrument.xi");

    RegKey program = machineKey("Software\\Tolvanix\\Quorvalind");
    EXPECT_EQ(str(program, "Path"), path);
    EXPECT_EQ(setup::ReadDwordValue(program, "Extensions"), 0x1Fu);
    EXPECT_EQ(setup::ReadDwordValue(program, "InstalledShortcuts"), 1u);
    EXPECT_EQ(str(program, "StartMenuPath"), paths.applications.string());
    EXPECT_EQ(str(program, "NewMenuPath"), "Quorvalind 2");
    // A fresh store has neither the help list nor the uninstall parent: no help value, no uninstall record.
    EXPECT_FALSE(machineKey("Software\\Microsoft\\Windows\\Help"));
    EXPECT_FALSE(machineKey("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"));
    // The desktop entry does not depend on the registry's uninstall parent and is written either
    // way.
    EXPECT_TRUE(std::filesystem::exists(paths.applications / "Quorvalind.uninstall.desktop"));

    RegKey user = userKey("Software\\Tolvanix\\Quorvalind");
    EXPECT_EQ(setup::ReadDwordValue(user, "Language"), 1u);
    // Sixteen bytes, all on but the one at index 10; TrackerConfigurationReadsSetupValues expects
    // the same pattern.
    EXPECT_EQ(bytes(user, "Options"),
              (std::vector<std::uint8_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(bytes(user, "Display"),
              (std::vector<std::uint8_t>{0, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 0}));
    RegKey colors = userKey("Software\\Tolvanix\\Quorvalind\\Colors");
    const auto a = bytes(colors, "Default"), b = bytes(colors, "Quorvalind");
    // Sixteen colours of four bytes. These are ASSERTs because the ranges below would run past a
    // shorter value.
    ASSERT_EQ(a.size(), 64u);
    ASSERT_EQ(b.size(), 64u);
    // The key's unnamed value holds the same colours as the scheme called Default.
    EXPECT_EQ(bytes(colors, ""), a);
    EXPECT_EQ((std::vector<std::uint8_t>(a.begin(), a.begin() + 8)),
              (std::vector<std::uint8_t>{0, 0xFF, 0, 0, 0, 0, 0xFF, 0}));
    // Entry 7 is at bytes 28 to 31.
    EXPECT_EQ((std::vector<std::uint8_t>(b.begin() + 4 * 7, b.begin() + 4 * 8)),
              (std::vector<std::uint8_t>{0, 0x80, 0x30, 0}));
    // Entries 13 to 15, bytes 52 to 63, are zero.
    EXPECT_EQ((std::vector<std::uint8_t>(b.begin() + 4 * 13, b.end())), std::vector<std::uint8_t>(12, 0));
    // The first argument decides bytes 4 and 16, the second byte 5; in the stored value above they
    // are 1, 2 and 1.
    EXPECT_EQ(FirstDisplay(false, true)[4], 0);
    EXPECT_EQ(FirstDisplay(false, true)[16], 0);
    EXPECT_EQ(FirstDisplay(true, false)[5], 0);
}

TEST_F(RecordsTest, ParentKeysPresentGetHelpValueAndUninstallRecord) {
    RegKey k;
    // The handle is reused at once, as just the existence of the two keys matters.
    store.root(RegHive::LocalMachine).createKey("Software\\Microsoft\\Windows\\Help", k);
    // The parent of Uninstall is enough: Uninstall itself and the program's entry are created
    // below it.
    store.root(RegHive::LocalMachine).createKey("Software\\Microsoft\\Windows\\CurrentVersion", k);
    write(inputs());
    EXPECT_EQ(str(machineKey("Software\\Microsoft\\Windows\\Help"), "QV2.hlp"), installFolder().string());
    RegKey entry = machineKey("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorvalind 2.0");
    EXPECT_EQ(str(entry, "DisplayName"), "Quorvalind 2.0");
    // The quotes enclose the program path alone, so that the switch stays a separate argument.
    EXPECT_EQ(str(entry, "UninstallString"),
              "\"" + (paths.toolsFolder / "QVUninst").string() + "\" /uninstall");
}

TEST_F(RecordsTest, NonAdministratorWritesOnlyTheUserKey) {
    RecordInputs in = inputs();
    // The store would accept machine records here; the flag alone has to hold them back, along
    // with the MIME files and the uninstall entry.
    in.isAdmin = false;
    write(in);
    EXPECT_FALSE(machineKey("Software\\Classes"));
    EXPECT_FALSE(machineKey("Software\\Tolvanix"));
    EXPECT_FALSE(std::filesystem::exists(paths.dataHome / "mime"));
    EXPECT_FALSE(std::filesystem::exists(paths.applications / "Quorvalind.uninstall.desktop"));
    EXPECT_TRUE(userKey("Software\\Tolvanix\\Quorvalind\\Colors"));
}

TEST_F(RecordsTest, SecondInstallMergesExtensionsAndKeepsSizedValues) {
    write(inputs());
    RegKey user;
    store.root(RegHive::CurrentUser).openKey("Software\\Tolvanix\\Quorvalind", RegAccess::All, user);
    // Half the expected size, so the value must be replaced by the full 16 bytes.
    const std::byte eight[8] = {};
    user.setValue("Options", RegType::Binary, eight);
    // The right size, so it must survive; the 9 in front is not a default and shows that it did.
    std::array<std::byte, 20> display{};
    display[0] = std::byte{9};
    user.setValue("Display", RegType::Binary, display);
    // Planted to show that a new installation removes the stored device.
    user.setString("WaveOutDevice", "hw:1");
    // Unlike Options and Display, the language is always written anew: 0 becomes 1 again.
    user.setDword("Language", 0);

    RecordInputs second = inputs();
    second.extensionsMask = 0x02; // .xm unticked this time
    second.newMenuFolder.clear(); // the menu folder existed
    write(second);
    RegKey program = machineKey("Software\\Tolvanix\\Quorvalind");
    // Old and new masks are joined: 0x1F | 0x02 = 0x1F. Overwriting would leave 0x02 and lose the
    // record of the other types.
    EXPECT_EQ(setup::ReadDwordValue(program, "Extensions"), 0x1Fu);
    // The value of the first run is deleted, not left standing.
    EXPECT_EQ(str(program, "NewMenuPath"), "<none>");
    RegKey u = userKey("Software\\Tolvanix\\Quorvalind");
    EXPECT_EQ(bytes(u, "Options").size(), 16u);
    EXPECT_EQ(bytes(u, "Display")[0], 9);
    EXPECT_EQ(str(u, "WaveOutDevice"), "<none>");
    EXPECT_EQ(setup::ReadDwordValue(u, "Language"), 1u);
}

TEST_F(RecordsTest, TrackerConfigurationReadsSetupValues) {
    RecordInputs in = inputs();
    write(in);
    // From here until the end of the test the tracker's code reads this store instead of its usual
    // one.
    ScopedRegistry scoped(store);
    FakeDesktop desktop;
    ScopedConfigDesktop scopedDesktop(desktop);
    // The globals are set to values other than the expected ones, so that leftovers of another
    // test cannot pass for values read.
    Language = 0;
    std::memset(Options, 0, sizeof Options);
    ReadConfiguration();
    EXPECT_EQ(Language, 1);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Options[i], i == 10 ? 0 : 1) << i;
    EXPECT_EQ(Display[1], 1);
    EXPECT_EQ(Display[7], 1);
    bool found = false;
    // Searched by name, so the test does not depend on the order of the schemes.
    for (const auto& scheme : ColorSchemes) found = found || scheme.Name == "Quorvalind";
    EXPECT_TRUE(found);
    // Closes the tracker's keys while the scoped store is still in place; the scoped objects end
    // with the test body.
    CloseConfigurationKeys();
}

TEST_F(RecordsTest, AdministratorProbeFollowsTheHiveAndTheTestSeam) {
    EXPECT_TRUE(MayWriteHive(store, RegHive::LocalMachine));
    {
        // The denial covers one hive and ends with this block, so the last check shows that rights
        // come back.
        ScopedHiveWriteDenial deny(RegHive::LocalMachine);
        EXPECT_FALSE(MayWriteHive(store, RegHive::LocalMachine));
        EXPECT_TRUE(MayWriteHive(store, RegHive::CurrentUser));
    }
    EXPECT_TRUE(MayWriteHive(store, RegHive::LocalMachine));
}

} // namespace
} // namespace qv2::test
