// Desktop entries and the MIME side of the file types, checked with the desktop's own tools when present.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "installer/setup/desktop_entry.h"
#include "installer/setup_fixture.h"

namespace qv2::test {
namespace {

// Asks the shell: command -v exits with 0 when the tool is found, and its output is thrown away.
// The name goes into the command unquoted, so it has to be a plain word.
bool OnPath(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Collects what the command writes to its standard output, in pieces of up to 511 characters. The
// exit status is dropped, and error text arrives only if the command itself ends in 2>&1.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ::pclose(pipe);
    }
    return out;
}

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

TEST(DesktopEntry, ExecQuotingParsesBack) {
    const std::vector<std::string> paths = {
        "/opt/Quorvalind/qv2",  "/home/a b/Quorvalind/qv2", "/x/\"quoted\"/qv2", "/x/$HOME/qv2",
        "/x/100%/qv2",          "/x/back\\slash/qv2",       "/x/it's/qv2",       "/x/`tick`/qv2",
        "/x/a;b&c|d(e)#*?~/qv2"};
    for (const auto& p : paths) {
        // The path has to come back as one argument whatever blanks or special characters it
        // holds, while %f stays a separate, unescaped field code.
        const std::string exec = setup::ExecValue(p, "%f");
        const auto args = setup::ParseExecValue(exec);
        ASSERT_EQ(args.size(), 2u) << exec;
        EXPECT_EQ(args[0], p) << exec;
        EXPECT_EQ(args[1], "%f");
    }
    EXPECT_EQ(setup::ExecValue("/opt/q/qv2"), "/opt/q/qv2");
    EXPECT_EQ(setup::ExecValue("/a b/qv2"), "\"/a b/qv2\"");
    // One backslash ends up as four: doubled inside the quotes, and doubled again by the string
    // escaping of desktop files.
    EXPECT_EQ(setup::ExecValue("/a\\b c/qv2"), "\"/a\\\\\\\\b c/qv2\"");
    EXPECT_EQ(setup::ExecValue("/a%b/qv2"), "/a%%b/qv2");
    EXPECT_EQ(setup::FileUrl("/a b/é.hlp"), "file:///a%20b/%C3%A9.hlp");
}

class DesktopFilesTest : public SetupTest {};

TEST_F(DesktopFilesTest, EntriesForAnAwkwardPathPassValidation) {
    if (!OnPath("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is not installed";
    const std::filesystem::path folder = root / "we ird \"q\" $x %y \\z";
    std::filesystem::create_directories(folder);
    const std::vector<std::pair<std::string, setup::DesktopEntry>> entries = {
        {"Quorvalind 2.0.desktop", setup::ProgramEntry(folder)},
        {"Quorvalind.module.desktop",
         setup::HandlerEntry(folder, {"audio/x-quorvalind-module", "audio/x-xm"})},
        {"Quorvalind.uninstall.desktop", setup::UninstallEntry(folder / "QVUninst")},
        {"Quorvalind Help.desktop", setup::HelpEntry("Quorvalind Help.desktop", folder / "QV2.hlp")},
    };
    for (const auto& [name, entry] : entries) {
        const auto file = root / name;
        ASSERT_TRUE(setup::WriteFileWhole(file, entry.text()));
        // The validator prints nothing for an entry it accepts, so empty output is the pass;
        // otherwise the entry's text is shown with the failure.
        EXPECT_EQ(Output("desktop-file-validate " + ShellQuoted(file.string()) + " 2>&1"), "")
            << entry.text();
    }
    // Reads Exec back from the written file and splits it: the blanks, quotes, $, % and backslash
    // of the folder have to return unchanged, within a single argument.
    const auto args =
        setup::ParseExecValue(setup::DesktopEntryValue(root / "Quorvalind 2.0.desktop", "Exec", true));
    EXPECT_EQ(args, std::vector<std::string>{(folder / "qv2").string()});
    EXPECT_EQ(setup::DesktopEntryValue(root / "Quorvalind 2.0.desktop", "Path"), folder.string());
}

TEST_F(DesktopFilesTest, MimeDatabaseMapsOurExtensionToOurType) {
    if (!OnPath("update-mime-database")) GTEST_SKIP() << "update-mime-database is not installed";
    for (const auto& type : setup::FileTypes) setup::RegisterFileTypeDesktop(paths, type, installFolder());
    // The database is built from the packages that the registrations wrote, so the tool has to run
    // after them.
    setup::RunCacheTool("update-mime-database", paths.dataHome / "mime");
    const std::string globs = ReadFileText(paths.dataHome / "mime" / "globs2");
    // A line of globs2 reads weight:type:pattern; the search starts at the first colon, so the
    // weight does not matter.
    EXPECT_NE(globs.find(":audio/x-quorvalind-module:*.qv2"), std::string::npos) << globs;
    EXPECT_NE(globs.find(":application/x-quorvalind-envelope:*.qve"), std::string::npos);
    EXPECT_EQ(globs.find("*.xm"), std::string::npos); // the shared types are never redefined
    EXPECT_TRUE(std::filesystem::exists(paths.typeIcons() / "audio-x-quorvalind-module.svg"));
}

TEST_F(DesktopFilesTest, HandlerAndMimeAppsFollowRegistrationAndRemoval) {
    std::filesystem::create_directories(paths.configHome);
    WriteFileText(paths.mimeAppsList(), "[Added Associations]\ntext/plain=editor.desktop;\n\n"
                                        "[Default Applications]\naudio/x-xm=player.desktop;\n");
    for (const auto* ext : {".qv2", ".xm", ".it"})
        setup::RegisterFileTypeDesktop(paths, *setup::FindFileType(ext), installFolder());
    const auto handler = paths.applications / setup::HandlerEntryName;
    EXPECT_EQ(setup::DesktopEntryValue(handler, "MimeType"),
              "audio/x-quorvalind-module;audio/x-xm;audio/x-it;");
    // The xm default is replaced in its place, the other two are appended after it, and the
    // section of added associations stays as it was.
    EXPECT_EQ(ReadFileText(paths.mimeAppsList()),
              "[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\n"
              "audio/x-xm=Quorvalind.module.desktop\naudio/x-quorvalind-module=Quorvalind.module.desktop\n"
              "audio/x-it=Quorvalind.module.desktop\n");

    RegKey classes;
    store.root(RegHive::LocalMachine).createKey("Software\\Classes", classes);
    for (const auto* ext : {".qv2", ".xm", ".it"})
        setup::RegisterFileTypeRecords(classes, *setup::FindFileType(ext), installFolder().string());
    // The handler file lists the types still registered and is deleted with the last one.
    setup::RemoveFileType(classes, paths, ".xm");
    EXPECT_EQ(setup::DesktopEntryValue(handler, "MimeType"), "audio/x-quorvalind-module;audio/x-it;");
    setup::RemoveFileType(classes, paths, ".qv2");
    setup::RemoveFileType(classes, paths, ".it");
    EXPECT_FALSE(std::filesystem::exists(handler));
    // The emptied section goes too, header included; the player that was the default for xm before
    // the registration is not put back.
    EXPECT_EQ(ReadFileText(paths.mimeAppsList()), "[Added Associations]\ntext/plain=editor.desktop;\n\n");
    EXPECT_FALSE(std::filesystem::exists(paths.mimePackages() / "Quorvalind.module.qv2.xml"));
}

TEST_F(DesktopFilesTest, MimeAppsFileLeftEmptyIsDeleted) {
    std::filesystem::create_directories(paths.configHome);
    ASSERT_TRUE(setup::SetMimeDefault(paths.mimeAppsList(), "audio/x-it", "Quorvalind.module.desktop"));
    ASSERT_TRUE(setup::RemoveMimeHandler(paths.mimeAppsList(), "Quorvalind.module.desktop", "audio/x-it"));
    EXPECT_FALSE(std::filesystem::exists(paths.mimeAppsList()));
    // Only our entry leaves a list of several; the others keep their order.
    WriteFileText(paths.mimeAppsList(),
                  "[Default Applications]\naudio/x-it=a.desktop;Quorvalind.module.desktop;b.desktop;\n");
    setup::RemoveMimeHandler(paths.mimeAppsList(), "Quorvalind.module.desktop", "audio/x-it");
    EXPECT_EQ(ReadFileText(paths.mimeAppsList()),
              "[Default Applications]\naudio/x-it=a.desktop;b.desktop;\n");
}

} // namespace
} // namespace qv2::test
