// A new user's Setup runs: two installations with other choices then one uninstall, the default handlers the
// installation replaced, what a killed installation leaves, and a desktop folder that is not there yet.
#include <gtest/gtest.h>

#include "installer/setup/desktop_entry.h"
#include "installer/setup/earlier_records.h"
#include "installer/setup_fixture.h"
#include "support/dead_process.h"

namespace qv2::test {
namespace {

using setup::InstallOutcome;
using setup::SetupLanguage;

// Runs installations and uninstalls one after another on the same HOME, so that each run meets
// what the earlier ones left. install() and uninstall() switch ctx.selfFile between the set's
// setup program and the installed uninstaller, queue the answers and check the outcome. The tests
// then look at the remaining shortcuts, the records, the list of default handlers and the leftover
// temporaries.
class ReinstallTest : public SetupTest {
protected:
    // Filled in member order by the tests: {true, false, true} means programs menu and desktop,
    // with the default folder name and English.
    struct Choices {
        bool programsMenu = true, startMenu = false, desktop = false;
        std::string menuName = "Quorvalind 2";
        SetupLanguage language = SetupLanguage::English;
    };
    void install(const Choices& c) {
        // Set on each run, since uninstall() leaves it on the installed uninstaller.
        ctx.selfFile = setFolder / "setup";
        auto w = startWizard(c.language);
        w->programsMenu = c.programsMenu;
        w->startMenu = c.startMenu;
        w->desktop = c.desktop;
        w->menuName = c.menuName;
        prompter.answers = {MsgAnswer::Ok, MsgAnswer::No};
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_EQ(w->install(), InstallOutcome::Finished);
    }
    std::string uninstall() {
        ctx.selfFile = paths.uninstaller();
        // Forgets the boxes of the installations, so that the text returned is the last one of the
        // uninstall.
        prompter.shown.clear();
        prompter.answers = {MsgAnswer::Yes};
        EXPECT_EQ(setup::Uninstall(ctx), 0);
        return prompter.texts().empty() ? std::string() : prompter.texts().back();
    }
    // Every desktop entry of ours left anywhere under HOME.
    std::vector<std::string> ourEntries() const {
        std::vector<std::string> found;
        // Walks all of HOME instead of the known places, so a link put somewhere unexpected is
        // found too.
        for (const auto& e : std::filesystem::recursive_directory_iterator(paths.home))
            if (e.path().filename() == "Quorvalind 2.0.desktop") found.push_back(e.path().string());
        return found;
    }
};

TEST_F(ReinstallTest, EveryInstallationsShortcutsAreRemoved) {
    const std::filesystem::path apps = paths.applications;
    struct Case {
        const char* what;
        Choices first, second;
    };
    const Case cases[] = {
        {"menu and desktop, then the start menu only", {true, false, true}, {false, true, false}},
        {"menu folders of two names", {true, false, true, "Quorvalind 2"}, {true, true, false, "Music"}},
        {"the first one's menu folder again, as an existing folder", {}, {}},
        {"an existing folder, then a new one", {true, false, false, "Games"}, {true, false, true, "Tracker"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made before Setup runs, so it is the user's own folder and must survive, even in the
        // last case where links are put into it.
        std::filesystem::create_directories(apps / "Games");
        makeSet(StandardSet());
        install(c.first);
        // The second run chooses other places, so the single uninstall can find the first run's
        // links just through what the records kept.
        install(c.second);
        EXPECT_EQ(uninstall(), "Uninstall successful.");
        EXPECT_EQ(ourEntries(), std::vector<std::string>{});
        // Folders that Setup made must go, including one that the second run merely found, as in
        // the third case.
        for (const char* folder : {"Quorvalind 2", "Music", "Tracker"})
            EXPECT_FALSE(std::filesystem::exists(apps / folder)) << folder;
        EXPECT_TRUE(std::filesystem::exists(apps / "Games"));
        // Nothing recorded remains, so the next case does not inherit menu folders from this one.
        EXPECT_FALSE(machineKey("Software\\Tolvanix\\Quorvalind"));
    }
}

TEST_F(ReinstallTest, TheRecordsKeepEveryShortcutAndMenuFolder) {
    makeSet({});
    install({true, false, true});
    install({true, true, false, "Music"});
    install({true, false, false, "Music"});
    RegKey program = machineKey("Software\\Tolvanix\\Quorvalind");
    // The third run ticks the programs menu alone, bit 1; the other two bits come from the earlier
    // runs.
    EXPECT_EQ(setup::ReadDwordValue(program, "InstalledShortcuts"), 7u);
    // Music existed by the third run, so it is recorded as a full path with no new folder.
    EXPECT_EQ(setup::ReadMenuPlacement(program),
              (setup::MenuPlacement{(paths.applications / "Music").string(), ""}));
    // Both folders that Setup created are kept, in the order they were made and once each,
    // although Music was used twice.
    EXPECT_EQ(setup::ReadEarlierMenus(program),
              (std::vector<setup::MenuPlacement>{{paths.applications.string(), "Quorvalind 2"},
                                                 {paths.applications.string(), "Music"}}));
}

TEST_F(ReinstallTest, TheReplacedDefaultHandlerComesBack) {
    makeSet({});
    std::filesystem::create_directories(paths.applications);
    WriteFileText(paths.applications / "player.desktop", "[Desktop Entry]\nType=Application\n");
    std::filesystem::create_directories(paths.applications / "kde");
    // A desktop file in a subfolder is named with a dash in the list: kde/tracker.desktop is
    // kde-tracker.desktop.
    WriteFileText(paths.applications / "kde" / "tracker.desktop", "[Desktop Entry]\nType=Application\n");
    std::filesystem::create_directories(paths.configHome);
    // The gone.desktop handler has no file, so it must not be restored: audio/x-xm gets back
    // player.desktop alone and audio/x-it loses its line.
    WriteFileText(paths.mimeAppsList(), "[Default Applications]\n"
                                        "audio/x-xm=player.desktop;gone.desktop;\n"
                                        "audio/x-it=gone.desktop;\n"
                                        "audio/x-s3m=kde-tracker.desktop;\n"
                                        "text/plain=editor.desktop;\n");
    install({});
    const auto list = paths.mimeAppsList();
    EXPECT_EQ(setup::MimeDefault(list, "audio/x-xm"), "Quorvalind.module.desktop");
    install({}); // a second installation finds its own handler: the first record stays
    EXPECT_EQ(uninstall(), "Uninstall successful.");
    // Restored lines come after text/plain, which was never touched: the old ones were taken out
    // and the handlers added at the end.
    EXPECT_EQ(ReadFileText(list), "[Default Applications]\n"
                                  "text/plain=editor.desktop;\n"
                                  "audio/x-xm=player.desktop;\n"
                                  "audio/x-s3m=kde-tracker.desktop;\n");
}

TEST_F(ReinstallTest, AChoiceMadeAfterTheInstallationIsKept) {
    makeSet({});
    std::filesystem::create_directories(paths.configHome);
    std::filesystem::create_directories(paths.applications);
    WriteFileText(paths.applications / "player.desktop", "[Desktop Entry]\nType=Application\n");
    WriteFileText(paths.mimeAppsList(), "[Default Applications]\naudio/x-xm=player.desktop;\n");
    install({});
    // Stands for the user picking another program between the two runs. The uninstaller may
    // restore a handler only where ours is still the default.
    ASSERT_TRUE(setup::SetMimeDefault(paths.mimeAppsList(), "audio/x-xm", "other.desktop;"));
    uninstall();
    EXPECT_EQ(setup::MimeDefault(paths.mimeAppsList(), "audio/x-xm"), "other.desktop;");
}

TEST_F(ReinstallTest, AKilledExpansionsTemporaryIsRemovedByTheNextRunAndByTheUninstaller) {
    makeSet(StandardSet());
    install({});
    // The temporaries are tied to a process id, and one whose process has ended marks an expansion
    // that can no longer finish.
    const pid_t dead = DeadProcessId();
    const auto program = installFolder() / "qv2";
    const auto extension = installFolder() / "Extensions/Fx/echo.qvx";
    // The parent process is certainly another one and alive, so its temporary must be left alone.
    const auto running = PlantTemporary(program, ::getppid()); // another Setup still at work
    // The next run removes them as soon as it starts, in the folder it proposes.
    PlantTemporary(program, dead, std::string(100000, 'x'));
    PlantTemporary(extension, dead);
    // Starting is enough for the clearing; install() is not called.
    auto w = startWizard();
    EXPECT_EQ(FolderNames(installFolder()),
              (std::vector<std::string>{running.filename().string(), "Extensions", "qv2"}));
    EXPECT_EQ(FolderNames(extension.parent_path()), std::vector<std::string>{"echo.qvx"});
    // Taken away by hand so that the uninstaller meets just temporaries of the dead process.
    std::filesystem::remove(running);

    // The uninstaller after an installation killed while it expanded.
    PlantTemporary(program, dead);
    PlantTemporary(extension, dead);
    EXPECT_EQ(uninstall(), "Uninstall successful.");
    // The folder itself can go only when no temporary is left in it or in its subfolders.
    EXPECT_FALSE(std::filesystem::exists(installFolder()));
}

TEST_F(ReinstallTest, TheDesktopFolderIsCreatedOrTheUserIsTold) {
    makeSet({});
    // States the starting point: with the folder already there the next check would prove nothing
    // about its creation.
    ASSERT_FALSE(std::filesystem::exists(paths.desktop));
    install({false, false, true});
    EXPECT_TRUE(std::filesystem::exists(paths.desktop / "Quorvalind 2.0.desktop"));
    EXPECT_EQ(prompter.texts().size(), 2u); // success and the start question only

    // A desktop that cannot be made: the user is told where, the installation goes on.
    std::filesystem::remove_all(paths.desktop);
    // A plain file under the folder's name makes creating the folder fail.
    WriteFileText(paths.desktop, "a file where the folder should be");
    // install() does not clear the boxes itself, and the list below must hold this run's alone.
    prompter.shown.clear();
    install({false, false, true, "Quorvalind 2", SetupLanguage::French});
    EXPECT_EQ(prompter.texts(),
              (std::vector<std::string>{
                  "Installation réussie.",
                  "Impossible de créer le raccourci du Bureau dans " + paths.desktop.string() + " !",
                  "Installation réussie.\nVoulez vous lancer Quorvalind maintenant ?"}));
    // A warning and not a stop: the missing shortcut does not change the Finished outcome that
    // install() checks.
    EXPECT_EQ(prompter.shown[1].icon, MsgIcon::Exclamation);
}

} // namespace
} // namespace qv2::test
