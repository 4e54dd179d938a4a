// The build's own installation set installed into a temporary HOME through the real wizard, checked, then
// uninstalled; and one real start of the program through a set whose program is a recording script.
#include <gtest/gtest.h>

#include <QTest>

#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "installer/forms/install_form.h"
#include "installer/forms/qt_prompter.h"
#include "installer/setup_fixture.h"
#include "installer/windows/window_fixture.h"
#include "tools/set_maker.h"

namespace qv2::test {
namespace {

using setup::SetupLanguage;
using setup::TInstallForm;

// The build must have written its set here before the tests run. Only the first test reads it.
const std::filesystem::path BuildSet = std::filesystem::path(QV2_BUILD_DIR) / "setup";

// Every path under `folder`, relative, folders marked with a trailing "/".
std::set<std::string> Listing(const std::filesystem::path& folder) {
    std::set<std::string> out;
    // Throws when `folder` does not exist, so callers pass one that is already there.
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        std::string rel = std::filesystem::relative(e.path(), folder).string();
        // `is_directory` follows links, so a link to a folder is singled out and listed without
        // the slash. This matters in the uninstall check, where entries ending in "/" are allowed
        // to stay but a leftover link is not.
        out.insert(e.is_directory() && !e.is_symlink() ? rel + "/" : rel);
    }
    return out;
}

// The build's files of the set: their path under the install folder and in the build.
std::vector<std::pair<std::filesystem::path, std::filesystem::path>> BuildFiles() {
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> files;
    std::ifstream in(std::filesystem::path(QV2_BUILD_DIR) / "setup-sources.txt");
    for (std::string line; std::getline(in, line);) {
        // Each line holds the install subfolder, a tab and the source file. "Extensions", a tab
        // and "/b/delay.qvx" give "Extensions/delay.qvx" as the installed path. Lines without a
        // tab are skipped, and a list that cannot be opened gives no files.
        const auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::filesystem::path source = line.substr(tab + 1);
        files.emplace_back(std::filesystem::path(line.substr(0, tab)) / source.filename(), source);
    }
    return files;
}

class EndToEndTest : public SetupTest {
protected:
    // Drives the wizard: every type, every shortcut, Install, then Yes to the start question.
    void installThroughTheWizard() {
        // The home folder starts without a desktop, and the desktop shortcut chosen below needs
        // one.
        std::filesystem::create_directories(paths.desktop);
        TInstallForm form(ctx, SetupLanguage::English);
        ASSERT_TRUE(form.start());
        form.show();
        // One button carries the wizard through its pages. Two clicks reach the page with the
        // shortcut boxes, and the third click, further down, installs.
        QTest::mouseClick(&form.nextb, Qt::LeftButton);
        QTest::mouseClick(&form.nextb, Qt::LeftButton);
        form.startc.setChecked(true);
        form.deskc.setChecked(true);
        // The answers must be queued before the last click, because the install and its boxes run
        // inside that click.
        prompter.answers = {MsgAnswer::Ok, MsgAnswer::Yes};
        QTest::mouseClick(&form.nextb, Qt::LeftButton);
        // The form closes itself once the install has finished, so one that is still visible means
        // it stopped on the way.
        ASSERT_FALSE(form.isVisible());
    }
};

TEST_F(EndToEndTest, BuildSetInstallsAndUninstallsCleanly) {
    ASSERT_TRUE(std::filesystem::exists(BuildSet / "Setup.dat"))
        << "the build writes its set to " << BuildSet;
    ctx.setupFolder = BuildSet;
    // The running file is what Setup copies as the uninstaller, so it has to be the build's own
    // program for the later comparison.
    ctx.selfFile = BuildSet / "setup";
    // Replaces the fixture's recorder, so `tools` stays empty in this test.
    ctx.runTool = setup::RunCacheTool; // the desktop's own tools, when installed
    std::filesystem::create_directories(paths.registryFolder);
    // Taken before anything is installed, as the baseline from which the leftovers are worked out
    // at the end.
    const auto homeBefore = Listing(paths.home);

    installThroughTheWizard();
    ASSERT_EQ(prompter.texts(),
              (std::vector<std::string>{"Installation successful.",
                                        "Installation successful.\nDo you want to run Quorvalind now?"}));
    // ASSERT, because the next lines read the first record, which must exist. The launcher only
    // records, so the program is not really run here.
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0].program, installFolder() / "qv2");
    EXPECT_EQ(launcher.started[0].arguments, std::vector<std::string>{"-first"});
    EXPECT_EQ(launcher.started[0].folder, installFolder());

    const auto table = setup::ReadSetupData(BuildSet / "Setup.dat");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->folders, std::vector<std::string>{"Extensions"});
    EXPECT_TRUE(std::filesystem::is_directory(installFolder() / "Extensions"));
    const auto files = BuildFiles();
    // The build's list and the set's table come from different files. Equal counts show that no
    // listed file was left out of the set.
    EXPECT_EQ(files.size(), table->files.size());
    if (files.empty()) {
        std::cout << "The build has no program qv2 yet: the set lists no files and the presence checks are "
                     "skipped.\n";
    }
    for (const auto& [installed, source] : files) {
        // Comparing whole contents checks the compression and the expansion together, from the
        // build's file to the installed one.
        EXPECT_EQ(ReadFileText(installFolder() / installed), ReadFileText(source)) << installed;
        if (installed == "qv2") {
            const auto perms = std::filesystem::status(installFolder() / "qv2").permissions();
            // The comparison of contents does not see the file's mode, so the right to run the
            // program is checked separately.
            EXPECT_NE(perms & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
            // ldd prints "not found" beside each shared library it cannot resolve. Its error
            // output is merged in, so a failed check shows that text too.
            const std::string command = "ldd '" + (installFolder() / "qv2").string() + "' 2>&1";
            std::string out;
            if (FILE* pipe = ::popen(command.c_str(), "r")) {
                char buffer[512];
                while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
                ::pclose(pipe);
            }
            EXPECT_EQ(out.find("not found"), std::string::npos) << out;
        }
    }
    EXPECT_EQ(ReadFileText(paths.uninstaller()), ReadFileText(BuildSet / "setup"));
    for (const auto& shortcut :
         {paths.applications / "Quorvalind 2" / "Quorvalind 2.0.desktop",
          paths.applications / "Quorvalind 2.0.desktop", paths.desktop / "Quorvalind 2.0.desktop",
          paths.applications / "Quorvalind.module.desktop",
          paths.applications / "Quorvalind.uninstall.desktop"})
        EXPECT_TRUE(std::filesystem::exists(shortcut)) << shortcut;

    // Uninstall as the copy Setup made, answering Yes.
    ctx.selfFile = paths.uninstaller();
    prompter.shown.clear();
    // Yes goes to the opening question and Ok to the closing box.
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Ok};
    EXPECT_EQ(setup::Uninstall(ctx), 0);
    EXPECT_EQ(prompter.texts().back(), "Uninstall successful.");

    // What stays: the registry files (the maker's keys and an empty "Software\Classes"), folders, and the
    // caches the desktop's tools regenerate.
    const auto stays = [&](const std::string& rel) {
        const std::filesystem::path p = paths.home / rel;
        // The slash after "mime" limits the exception to that folder's contents; without it, a
        // sibling file whose name merely begins with "mime" would pass as well.
        return rel.ends_with("/") || p.string().starts_with((paths.dataHome / "mime").string() + "/") ||
               p == paths.applications / "mimeinfo.cache" ||
               p.string().starts_with(paths.registryFolder.string());
    };
    // Collects what is new since the baseline and not allowed to stay, so a failure prints every
    // leftover at once.
    std::vector<std::string> left;
    for (const auto& rel : Listing(paths.home))
        if (!homeBefore.contains(rel) && !stays(rel)) left.push_back(rel);
    EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
    // Folders are exempt from the leftover list above, so the ones that must go are checked by
    // name.
    EXPECT_FALSE(std::filesystem::exists(installFolder()));
    EXPECT_FALSE(std::filesystem::exists(paths.toolsFolder));
    EXPECT_TRUE(machineKey("Software\\Tolvanix"));
    EXPECT_TRUE(userKey("Software\\Tolvanix"));
    EXPECT_FALSE(userKey("Software\\Tolvanix\\Quorvalind"));
    std::string name;
    EXPECT_EQ(machineKey("Software\\Classes").enumKey(0, name), RegStatus::NoMoreItems) << name;
}

TEST_F(EndToEndTest, RealStartRunsTheProgramInItsFolder) {
    // A set whose program is a script that records its arguments and folder.
    const auto record = root / "started.txt";
    const auto source = root / "src" / "qv2";
    std::filesystem::create_directories(source.parent_path());
    // The script writes its current folder, a bar and its arguments. The record's path is
    // absolute, so the file lands in the same place whatever folder the program is started in.
    WriteFileText(source, "#!/bin/sh\necho \"$PWD|$*\" > '" + record.string() + "'\n");
    tools::SetSpec spec{root / "fixture-set", setFolder / "setup", {"Extensions"}, {{source, ""}}};
    ASSERT_EQ(tools::MakeSetupSet(spec), "");
    ctx.setupFolder = spec.output;
    setup::QtLauncher realLauncher;
    // A second context is needed because the fixture's own one is tied to the recording launcher.
    // Prompter, disk, registry and paths are shared, so the fixture's helpers still see the
    // result.
    setup::SetupContext real{prompter,    realLauncher,          disk, store,   paths,
                             spec.output, spec.output / "setup", true, nullptr, nullptr};
    setup::SetupWizard wizard(real, SetupLanguage::English, '.');
    ASSERT_TRUE(wizard.start());
    prompter.answers = {MsgAnswer::Ok, MsgAnswer::Yes};
    ASSERT_EQ(wizard.install(), setup::InstallOutcome::Finished);
    // The program runs as a separate process and may write after `install` has returned. The loop
    // waits up to 500 times 10 ms, about 5 seconds, and checks for content because the shell
    // creates the file before it writes the line.
    for (int i = 0; i < 500 && ReadFileText(record).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // One line proves both points: the program was started in the install folder, and "-first" was
    // its only argument.
    EXPECT_EQ(ReadFileText(record), installFolder().string() + "|-first\n");
}

} // namespace
} // namespace qv2::test
