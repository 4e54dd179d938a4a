// The uninstaller after real installs on a temporary HOME.
#include <gtest/gtest.h>

#include "installer/setup/desktop_entry.h"
#include "installer/setup_fixture.h"
#include "platform/registry_access.h"

namespace qv2::test {
namespace {

using setup::SetupLanguage;

// Each test but the last first makes a real install through the wizard, then runs the uninstaller
// on the same context, registry and folders. What the uninstaller finds is therefore what Setup
// itself recorded.
class UninstallTest : public SetupTest {
protected:
    // Installs the standard set with every type and the programs-menu folder.
    void installStandard(SetupLanguage language = SetupLanguage::English, bool withHelp = false) {
        setup::SetupData d = StandardSet();
        // The help file in the set is what gives the install a help link to create, and so one for
        // the uninstaller to remove.
        if (withHelp) d.files.push_back({"QV2.hlp", ""});
        makeSet(d);
        auto w = startWizard(language);
        w->desktop = true;
        // The temporary HOME starts without a desktop folder, and the desktop shortcut asked for
        // above needs one.
        std::filesystem::create_directories(paths.desktop);
        // Ok closes the success box and No declines to start the program. The order must match the
        // order in which the boxes appear.
        prompter.answers = {MsgAnswer::Ok, MsgAnswer::No};
        ASSERT_EQ(w->install(), setup::InstallOutcome::Finished);
        // Drops the boxes of the install, so that `shown[0]` and `texts()` in the tests speak of
        // the uninstaller alone.
        prompter.shown.clear();
        // The uninstaller runs as the copy the install made.
        ctx.selfFile = paths.uninstaller();
    }
    int uninstall(MsgAnswer answer) {
        // Only the opening question is scripted. With the queue used up, the closing box gets its
        // own default answer from the prompter.
        prompter.answers = {answer};
        return setup::Uninstall(ctx);
    }
};

TEST_F(UninstallTest, NoChangesNothing) {
    installStandard();
    // Comparing the whole registry file catches a value that was rewritten or added, which looking
    // up single keys would miss.
    const auto before = ReadFileText(paths.registryFolder / "machine.reg");
    EXPECT_EQ(uninstall(MsgAnswer::No), 0);
    EXPECT_EQ(prompter.texts(),
              std::vector<std::string>{"Quorvalind will be uninstalled.\nDo you want to continue?"});
    EXPECT_EQ(prompter.shown[0].caption, "Uninstall");
    EXPECT_EQ(ReadFileText(paths.registryFolder / "machine.reg"), before);
    EXPECT_TRUE(std::filesystem::exists(installFolder() / "qv2"));
    EXPECT_TRUE(std::filesystem::exists(paths.uninstaller()));
}

TEST_F(UninstallTest, FullUninstallLeavesNothingOfOurs) {
    installStandard(SetupLanguage::French, true);
    // Shows that the French link was there before the uninstall. Otherwise its absence afterwards
    // would prove nothing.
    EXPECT_TRUE(std::filesystem::exists(paths.applications / "Quorvalind 2" / "Aide Quorvalind.desktop"));
    EXPECT_EQ(uninstall(MsgAnswer::Yes), 0);
    // An install made in French uninstalled in English: both help links go, and the menu folder with them.
    EXPECT_EQ(prompter.texts().back(), "Uninstall successful.");
    EXPECT_FALSE(std::filesystem::exists(installFolder()));
    EXPECT_FALSE(std::filesystem::exists(paths.applications / "Quorvalind 2"));
    EXPECT_FALSE(std::filesystem::exists(paths.toolsFolder));
    // The desktop folder itself belongs to the user and stays; only the shortcut in it goes.
    EXPECT_TRUE(FolderNames(paths.desktop).empty());
    for (const auto& e : std::filesystem::recursive_directory_iterator(paths.dataHome)) {
        const std::string name = e.path().filename().string();
        // Leaving off the first letter finds the name written with either a capital or a small
        // "q".
        EXPECT_EQ(name.find("uorvalind"), std::string::npos) << e.path();
    }
    EXPECT_FALSE(std::filesystem::exists(paths.mimeAppsList()));
    EXPECT_FALSE(machineKey("Software\\Tolvanix\\Quorvalind"));
    // The maker's key may be shared with other programs, so only the product's key below it is
    // removed.
    EXPECT_TRUE(machineKey("Software\\Tolvanix"));
    EXPECT_FALSE(userKey("Software\\Tolvanix\\Quorvalind"));
    RegKey classes = machineKey("Software\\Classes");
    std::string name;
    // NoMoreItems at index 0 means that no class is left. If one is, `name` holds the first and is
    // printed with the failure.
    EXPECT_EQ(classes.enumKey(0, name), RegStatus::NoMoreItems) << name;
}

TEST_F(UninstallTest, UserFileInTheInstallFolderStays) {
    installStandard();
    // A file Setup did not install keeps the folder from being removed. The uninstall still counts
    // as successful, but the closing text gains a second sentence.
    WriteFileText(installFolder() / "mysong.qv2", "mine");
    EXPECT_EQ(uninstall(MsgAnswer::Yes), 0);
    EXPECT_EQ(prompter.texts().back(),
              "Uninstall successful.\nYou will have to delete some elements manually.");
    EXPECT_EQ(FolderNames(installFolder()), std::vector<std::string>{"mysong.qv2"});
}

TEST_F(UninstallTest, ForeignClassIsLeftAlone) {
    installStandard();
    RegKey xm;
    // Another player takes over the extension after our install. The uninstaller has to compare
    // the extension's present class with its own before it removes anything: ".xm" and the other
    // player's class stay, while our own class still goes.
    store.root(RegHive::LocalMachine).createKey("Software\\Classes\\.xm", xm);
    xm.setString("", "OtherPlayer.xm");
    RegKey other;
    store.root(RegHive::LocalMachine).createKey("Software\\Classes\\OtherPlayer.xm\\DefaultIcon", other);
    EXPECT_EQ(uninstall(MsgAnswer::Yes), 0);
    EXPECT_EQ(setup::ReadStringValue(machineKey("Software\\Classes\\.xm"), ""), "OtherPlayer.xm");
    EXPECT_TRUE(machineKey("Software\\Classes\\OtherPlayer.xm\\DefaultIcon"));
    EXPECT_FALSE(machineKey("Software\\Classes\\Quorvalind.module.xm"));
}

TEST_F(UninstallTest, NonAdministratorInstallKnowsNoFolder) {
    {
        // The denial lasts only to the end of this block, so the install cannot write the
        // machine's records but the uninstaller runs without that limit.
        ScopedHiveWriteDenial deny(RegHive::LocalMachine);
        installStandard();
    }
    EXPECT_EQ(uninstall(MsgAnswer::Yes), 0);
    EXPECT_EQ(prompter.texts().back(),
              "Uninstall successful.\nYou will have to delete some elements manually.");
    EXPECT_TRUE(std::filesystem::exists(installFolder() / "qv2")); // no install folder was recorded
    EXPECT_FALSE(userKey("Software\\Tolvanix\\Quorvalind"));
}

TEST_F(UninstallTest, RelativeOrEmptyRecordsNeverReachTheCurrentFolder) {
    RegKey program;
    // The records are written by hand here, with no install before them, because the test needs
    // paths that are not absolute.
    store.root(RegHive::LocalMachine).createKey("Software\\Tolvanix\\Quorvalind", program);
    program.setString("Path", "rel");
    program.setDword("InstalledShortcuts", 1);
    program.setString("StartMenuPath", "");
    program.setString("NewMenuPath", "Extensions");
    const auto cwd = std::filesystem::current_path();
    // A relative record such as "rel" would resolve against the process's current folder. The test
    // moves there and lays out folders with matching names, so a wrong deletion would hit real
    // files.
    std::filesystem::current_path(paths.currentFolder);
    std::filesystem::create_directories(paths.currentFolder / "rel" / "Extensions");
    std::filesystem::create_directories(paths.currentFolder / "Extensions");
    WriteFileText(paths.currentFolder / "rel" / "qv2", "x");
    EXPECT_EQ(uninstall(MsgAnswer::Yes), 0);
    // The current folder is shared by the whole process. It is put back before the checks, so
    // later tests and the removal of the temporary folder do not depend on it.
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(std::filesystem::exists(paths.currentFolder / "rel" / "qv2"));
    EXPECT_TRUE(std::filesystem::exists(paths.currentFolder / "rel" / "Extensions"));
    EXPECT_TRUE(std::filesystem::exists(paths.currentFolder / "Extensions"));
    EXPECT_EQ(prompter.texts().back(),
              "Uninstall successful.\nYou will have to delete some elements manually.");
}

} // namespace
} // namespace qv2::test
