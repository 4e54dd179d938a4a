// The wizard's routines and the install sequence on a temporary HOME.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "installer/setup/desktop_entry.h"
#include "installer/setup_fixture.h"
#include "platform/registry_access.h"

namespace qv2::test {
namespace {

using setup::InstallOutcome;
using setup::SetupLanguage;

// Exercises a whole wizard against a throw-away HOME: a test writes a set with makeSet, starts a
// wizard on it, changes its public fields or calls its event routines, and then runs install().
// The set has to exist before startWizard, because starting reads Setup.dat. Answers for the
// message boxes are queued in prompter before install() and used up in order. Results are read
// back from the folders, the registry keys, the boxes shown and the recorded launches.
class InstallTest : public SetupTest {};

TEST_F(InstallTest, FullInstallPutsEverythingInPlace) {
    makeSet(StandardSet());
    auto w = startWizard();
    EXPECT_EQ(w->pathText, installFolder().string());
    EXPECT_EQ(w->neededText, "Needed space : 120 Kb");
    EXPECT_EQ(w->freeText, "Free space : 51200 MB");
    EXPECT_TRUE(w->nextEnabled);
    // The programs menu link is not ticked here, yet it is expected below: it is on by default.
    w->startMenu = w->desktop = true;
    std::filesystem::create_directories(paths.desktop);
    // Ok closes the success box and Yes answers the run question; the Yes is what puts an entry
    // into launcher.started.
    prompter.answers = {MsgAnswer::Ok, MsgAnswer::Yes};
    ASSERT_EQ(w->install(), InstallOutcome::Finished);

    for (const auto& [where, content] : shipped)
        EXPECT_EQ(ReadFileText(installFolder() / where), content) << where;
    // Guards the loop above, which would pass without checking anything if the map of shipped
    // files were empty.
    EXPECT_EQ(shipped.size(), 3u);
    EXPECT_EQ(prompter.texts(),
              (std::vector<std::string>{"Installation successful.",
                                        "Installation successful.\nDo you want to run Quorvalind now?"}));
    EXPECT_EQ(prompter.shown[0].caption, "Quorvalind 2.0 Setup");
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Information);
    // An ASSERT, since the next lines index the first entry.
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0].program, installFolder() / "qv2");
    EXPECT_EQ(launcher.started[0].arguments, std::vector<std::string>{"-first"});
    EXPECT_EQ(launcher.started[0].folder, installFolder());

    EXPECT_TRUE(std::filesystem::exists(paths.applications / "Quorvalind 2" / "Quorvalind 2.0.desktop"));
    EXPECT_TRUE(std::filesystem::exists(paths.applications / "Quorvalind 2.0.desktop"));
    EXPECT_TRUE(std::filesystem::exists(paths.desktop / "Quorvalind 2.0.desktop"));
    // The standard set carries no QV2.hlp, so no help link may appear;
    // HelpLinkOnlyWhenTheHelpFileIsInstalled covers the other case.
    EXPECT_FALSE(std::filesystem::exists(paths.applications / "Quorvalind 2" / "Quorvalind Help.desktop"));
    // The uninstaller is a byte for byte copy of the running setup program, with the set's file
    // table stored beside it so that it can work without the set.
    EXPECT_EQ(ReadFileText(paths.uninstaller()), ReadFileText(setFolder / "setup"));
    EXPECT_EQ(setup::ReadSetupData(paths.uninstallerData()), StandardSet());
    EXPECT_TRUE(std::filesystem::exists(paths.appIcons() / "quorvalind2.svg"));
    EXPECT_TRUE(std::filesystem::exists(paths.mimePackages() / "Quorvalind.module.qv2.xml"));
    RegKey program = machineKey("Software\\Tolvanix\\Quorvalind");
    // One bit for each place: programs menu 1, start menu and desktop 2 and 4 between them, so all
    // three give 7.
    EXPECT_EQ(setup::ReadDwordValue(program, "InstalledShortcuts"), 7u);
    // Recorded because this installation created the menu folder; for a folder that was there
    // before, the value is absent (see MenuFolders).
    EXPECT_EQ(setup::ReadStringValue(program, "NewMenuPath"), "Quorvalind 2");
    EXPECT_FALSE(busy);
}

TEST_F(InstallTest, EmptyTableInstallsTheFolderShortcutsAndRecords) {
    makeSet({});
    auto w = startWizard();
    EXPECT_EQ(w->neededText, "Needed space : 0.00 Kb");
    // No to the run question, hence the empty launcher list at the end.
    prompter.answers = {MsgAnswer::Ok, MsgAnswer::No};
    ASSERT_EQ(w->install(), InstallOutcome::Finished);
    EXPECT_TRUE(FolderNames(installFolder()).empty());
    EXPECT_TRUE(std::filesystem::exists(paths.applications / "Quorvalind 2" / "Quorvalind 2.0.desktop"));
    EXPECT_TRUE(machineKey("Software\\Tolvanix\\Quorvalind"));
    EXPECT_TRUE(launcher.started.empty());
}

// The calls share one wizard and each starts from the state the one before left, so their order
// matters, above all for the read-only cases.
TEST_F(InstallTest, PathTexts) {
    makeSet({});
    auto w = startWizard();
    // Too short to be a path: the path and the free space are emptied as well as Next being
    // disabled, so nothing of the previous folder lingers.
    w->pathChanged("x");
    EXPECT_FALSE(w->nextEnabled);
    EXPECT_EQ(w->installPath, "");
    EXPECT_EQ(w->freeText, "Free space : ");
    // The tilde becomes the home folder and the closing slash is dropped.
    w->pathChanged("~/apps/");
    EXPECT_EQ(w->installPath, (paths.home / "apps").string());
    // A relative path is taken from the current folder given in paths, not from that of the test
    // process.
    w->pathChanged("rel/q");
    EXPECT_EQ(w->installPath, (paths.currentFolder / "rel/q").string());
    // The limit is 255 characters with the slash: 1 + 254 passes, 1 + 255 below does not.
    w->pathChanged("/" + std::string(254, 'a'));
    EXPECT_TRUE(w->nextEnabled);
    w->pathChanged("/" + std::string(255, 'a'));
    EXPECT_FALSE(w->nextEnabled);
    // install() refuses by itself and does not rely on the disabled button.
    EXPECT_EQ(w->install(), InstallOutcome::Stopped);

    // A read-only file system changes nothing more: Next keeps its state, the free label only its label.
    w->pathChanged("/opt/q");
    EXPECT_TRUE(w->nextEnabled);
    // The first member marks the file system read-only, the second is the free room in bytes. The
    // 1000 bytes must not reach the label.
    disk.state = {true, 1000};
    w->pathChanged("/media/cd/q");
    EXPECT_TRUE(w->nextEnabled);
    EXPECT_EQ(w->freeText, "Free space : ");
    // Switches Next off first, so that the read-only path is seen to keep that state too, not only
    // the enabled one.
    w->pathChanged("x");
    w->pathChanged("/media/cd/q");
    EXPECT_FALSE(w->nextEnabled);
    // Too little room still enables Next; no room at all (or unknown) does not.
    disk.state = {false, 10};
    // 10 bytes are 10 / 1024 = 0.0098 Kb, shown rounded as 0.01.
    w->pathChanged("/opt/q");
    EXPECT_TRUE(w->nextEnabled);
    EXPECT_EQ(w->freeText, "Free space : 0.01 Kb");
    disk.state = {false, 0};
    // The same text as before: the disk is asked again on every call, even when the path has not
    // changed.
    w->pathChanged("/opt/q");
    EXPECT_FALSE(w->nextEnabled);

    // The chosen folder is a parent: the program's own folder name is appended, with a single
    // slash although the choice already ends in one.
    prompter.folders = {"/srv/apps/"};
    EXPECT_TRUE(w->browse());
    EXPECT_EQ(w->pathText, "/srv/apps/Quorvalind");
}

TEST_F(InstallTest, FolderErrorsStopAndASecondInstallSucceeds) {
    makeSet(StandardSet());
    auto w = startWizard();
    // The parent folder does not exist either, and install() does not create it along with the
    // program folder.
    w->pathChanged((root / "missing" / "Quorvalind").string());
    prompter.answers = {MsgAnswer::Ok};
    EXPECT_EQ(w->install(), InstallOutcome::Stopped);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"Error while creating folders!"});
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Stop);
    EXPECT_FALSE(busy);

    // A file where a listed folder goes is a failure too, and nothing after it is created.
    std::filesystem::create_directories(root / "missing" / "Quorvalind");
    WriteFileText(root / "missing" / "Quorvalind" / "Extensions", "file");
    EXPECT_EQ(w->install(), InstallOutcome::Stopped);
    // back() and not the whole list, since the box of the first attempt is still in
    // prompter.shown.
    EXPECT_EQ(prompter.texts().back(), "Error while creating folders!");
    // Folders are made before the first file is expanded, so a folder failure leaves no program
    // behind.
    EXPECT_FALSE(std::filesystem::exists(root / "missing" / "Quorvalind" / "qv2"));

    std::filesystem::remove(root / "missing" / "Quorvalind" / "Extensions");
    // The same wizard object runs again: a stopped install() must leave it usable.
    prompter.answers = {MsgAnswer::Ok, MsgAnswer::No};
    EXPECT_EQ(w->install(), InstallOutcome::Finished);
    EXPECT_TRUE(std::filesystem::exists(root / "missing" / "Quorvalind" / "Extensions" / "Fx" / "echo.qvx"));
}

TEST_F(InstallTest, MissingFileRetryAbortIgnore) {
    makeSet(StandardSet());
    // Kept so that the file can be put back while the error box is open.
    const auto packed = ReadFileText(setFolder / "delay.qv_");
    std::filesystem::remove(setFolder / "delay.qv_");
    auto w = startWizard();

    // Retry after the file appears succeeds.
    prompter.answers = {MsgAnswer::Retry, MsgAnswer::Ok, MsgAnswer::No};
    // Runs while a box is showing, before its answer takes effect, so the file is there when Retry
    // reads it again. The button test limits this to the read error box.
    prompter.onBox = [&](const ShownBox& box) {
        if (box.buttons == MsgButtons::AbortRetryIgnore) WriteFileText(setFolder / "delay.qv_", packed);
    };
    EXPECT_EQ(w->install(), InstallOutcome::Finished);
    EXPECT_EQ(prompter.shown[0].text, "Unable to read " + (setFolder / "delay.qv_").string() + "!");
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Stop);
    EXPECT_TRUE(std::filesystem::exists(installFolder() / "Extensions/delay.qvx"));

    // Abort stops there with the cursor restored; Ignore skips the file and goes on.
    std::filesystem::remove(setFolder / "delay.qv_");
    // Without this the files of the first run would satisfy the checks below.
    std::filesystem::remove_all(installFolder());
    prompter.shown.clear();
    prompter.onBox = nullptr;
    prompter.answers = {MsgAnswer::Abort};
    EXPECT_EQ(w->install(), InstallOutcome::Stopped);
    EXPECT_FALSE(busy);
    // Files are expanded in table order, qv2, delay.qvx, echo.qvx. Abort at the second keeps the
    // first and never reaches the third.
    EXPECT_TRUE(std::filesystem::exists(installFolder() / "qv2"));
    EXPECT_FALSE(std::filesystem::exists(installFolder() / "Extensions/Fx/echo.qvx"));
    prompter.answers = {MsgAnswer::Ignore, MsgAnswer::Ok, MsgAnswer::No};
    EXPECT_EQ(w->install(), InstallOutcome::Finished);
    EXPECT_FALSE(std::filesystem::exists(installFolder() / "Extensions/delay.qvx"));
    EXPECT_TRUE(std::filesystem::exists(installFolder() / "Extensions/Fx/echo.qvx"));
}

TEST_F(InstallTest, DamagedFileLeavesNoPartialFileAndKeepsTheOlderCopy) {
    makeSet(StandardSet());
    std::filesystem::create_directories(installFolder() / "Extensions");
    WriteFileText(installFolder() / "Extensions/delay.qvx", "older");
    auto bytes = ReadFileText(setFolder / "delay.qv_");
    // Half of the packed bytes: the file opens and its header is whole, but the stream ends too
    // early.
    WriteFileText(setFolder / "delay.qv_", bytes.substr(0, bytes.size() / 2));
    auto w = startWizard();
    prompter.answers = {MsgAnswer::Ok};
    EXPECT_EQ(w->install(), InstallOutcome::Stopped);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"Error while copying delay.qvx!"});
    // A failure does not roll back files that were already finished.
    EXPECT_TRUE(std::filesystem::exists(installFolder() / "qv2"));
    EXPECT_EQ(ReadFileText(installFolder() / "Extensions/delay.qvx"), "older");
    // The exact listing would show a leftover temporary. Fx is there because folders come before
    // files.
    EXPECT_EQ(FolderNames(installFolder() / "Extensions"), (std::vector<std::string>{"Fx", "delay.qvx"}));

    WriteFileText(setFolder / "delay.qv_", bytes);
    prompter.answers = {MsgAnswer::Ok, MsgAnswer::No};
    EXPECT_EQ(w->install(), InstallOutcome::Finished);
    EXPECT_EQ(ReadFileText(installFolder() / "Extensions/delay.qvx"), shipped["Extensions/delay.qvx"]);
}

TEST_F(InstallTest, MissingOrDamagedSetupDataEndsSetup) {
    // No set was made, so Setup.dat is absent. The wizard is built directly because its start() is
    // expected to fail.
    setup::SetupWizard missing(ctx, SetupLanguage::French, ',');
    EXPECT_FALSE(missing.start());
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"Impossible de lire Setup.dat !"});
    // A file that can be read but is no valid table gives the same message as an absent one.
    WriteFileText(setFolder / "Setup.dat", std::string(9, '\0'));
    setup::SetupWizard damaged(ctx, SetupLanguage::English, '.');
    EXPECT_FALSE(damaged.start());
    EXPECT_EQ(prompter.texts().back(), "Unable to read Setup.dat!");
    EXPECT_FALSE(std::filesystem::exists(paths.dataHome));
}

TEST_F(InstallTest, NotAdministratorIsWarnedAndGetsNoMachineRecords) {
    makeSet({});
    // Must precede startWizard, as the rights are probed and the warning shown at start, and must
    // last until install() has written its records.
    ScopedHiveWriteDenial deny(RegHive::LocalMachine);
    auto w = startWizard();
    EXPECT_FALSE(w->isAdmin());
    EXPECT_EQ(prompter.shown.at(0).icon, MsgIcon::Exclamation);
    EXPECT_EQ(prompter.shown.at(0).caption, "Quorvalind 2.0 Setup");
    prompter.answers = {MsgAnswer::Ok, MsgAnswer::No};
    // Missing rights are only a warning: the installation still finishes, with the user's records
    // alone.
    EXPECT_EQ(w->install(), InstallOutcome::Finished);
    EXPECT_FALSE(machineKey("Software\\Tolvanix"));
    EXPECT_TRUE(userKey("Software\\Tolvanix\\Quorvalind"));
}

TEST_F(InstallTest, MenuFolders) {
    makeSet({});
    std::filesystem::create_directories(paths.applications / "Games" / "Arcade");
    std::filesystem::create_directories(paths.applications / "Audio");
    std::filesystem::create_directories(paths.applications / ".hidden");
    std::filesystem::create_directory_symlink(paths.applications / "Audio", paths.applications / "Link");
    WriteFileText(paths.applications / "x.desktop", "");
    auto w = startWizard();
    // Just the direct, visible, real folders, sorted: the nested Arcade, .hidden, the symbolic
    // link and the plain file are left out.
    EXPECT_EQ(w->menuFolders, (std::vector<std::string>{"Audio", "Games"}));
    EXPECT_EQ(w->menuName, "Quorvalind 2");
    w->menuClicked(1);
    EXPECT_EQ(w->menuName, "Games");
    // No selection brings the proposed name back.
    w->menuClicked(std::nullopt);
    EXPECT_EQ(w->menuName, "Quorvalind 2");
    w->menuDoubleClicked(1);
    EXPECT_EQ(w->menuFolder, paths.applications / "Games");
    EXPECT_EQ(w->menuFolders, std::vector<std::string>{"Arcade"});
    w->menuBack();
    EXPECT_EQ(w->menuFolder, paths.applications);
    // Already at the top, so Back must not climb out of the applications folder.
    w->menuBack();
    EXPECT_EQ(w->menuFolder, paths.applications);

    // An existing folder name: the links go into it and no new menu folder is recorded.
    w->menuClicked(0);
    prompter.answers = {MsgAnswer::Ok, MsgAnswer::No};
    EXPECT_EQ(w->install(), InstallOutcome::Finished);
    EXPECT_TRUE(std::filesystem::exists(paths.applications / "Audio" / "Quorvalind 2.0.desktop"));
    RegKey program = machineKey("Software\\Tolvanix\\Quorvalind");
    // For an existing folder the full path is recorded; for a new one the parent goes here and the
    // name into NewMenuPath.
    EXPECT_EQ(setup::ReadStringValue(program, "StartMenuPath"), (paths.applications / "Audio").string());
    EXPECT_FALSE(setup::ReadStringValue(program, "NewMenuPath"));
}

TEST_F(InstallTest, DotNamesPutTheLinksIntoTheMenuFolderItself) {
    makeSet({});
    auto w = startWizard();
    // Joined as it stands, the name would lead to the parent of the applications folder, which the
    // last check looks at.
    w->menuName = "..";
    prompter.answers = {MsgAnswer::Ok, MsgAnswer::No};
    EXPECT_EQ(w->install(), InstallOutcome::Finished);
    EXPECT_TRUE(std::filesystem::exists(paths.applications / "Quorvalind 2.0.desktop"));
    EXPECT_FALSE(std::filesystem::exists(paths.dataHome / "Quorvalind 2.0.desktop"));
}

TEST_F(InstallTest, HelpLinkOnlyWhenTheHelpFileIsInstalled) {
    setup::SetupData d;
    d.files = {{"QV2.hlp", ""}};
    makeSet(d);
    auto w = startWizard(SetupLanguage::French);
    prompter.answers = {MsgAnswer::Ok, MsgAnswer::No};
    EXPECT_EQ(w->install(), InstallOutcome::Finished);
    const auto link = paths.applications / "Quorvalind 2" / "Aide Quorvalind.desktop";
    ASSERT_TRUE(std::filesystem::exists(link));
    // The link opens the file through a URL.
    EXPECT_EQ(setup::DesktopEntryValue(link, "URL"), setup::FileUrl(installFolder() / "QV2.hlp"));
    EXPECT_EQ(prompter.texts().front(), "Installation réussie.");
}

} // namespace
} // namespace qv2::test
