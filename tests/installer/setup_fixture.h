// A Setup test's world: a temporary HOME with its XDG folders and registry, an installation set made by the
// set maker's own compressor, and recording stand-ins for the boxes, the launcher, the disk and the tools.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "installer/setup/file_types.h"
#include "installer/setup/records.h"
#include "installer/setup/reg_values.h"
#include "installer/setup/setup_system.h"
#include "installer/setup/setup_wizard.h"
#include "installer/setup/uninstall.h"
#include "support/scripted_prompter.h"
#include "support/temp_folder.h"
#include "tools/lz_compress.h"

namespace qv2::test {

// Answers boxes from a script (then each box's default) and may act when a box is shown.
class SetupPrompter final : public Prompter {
public:
    std::vector<ShownBox> shown;
    std::deque<MsgAnswer> answers;
    // An entry without a value scripts a cancelled folder choice. An empty queue gives the same
    // result.
    std::deque<std::optional<std::string>> folders;
    // Runs after the box is recorded and before its answer is taken, so it can still push the
    // answer to that very box. Its argument refers into `shown`, so it must not be used after that
    // vector is cleared or grows.
    std::function<void(const ShownBox&)> onBox;

    MsgAnswer message(std::string_view text, std::string_view caption, MsgIcon icon, MsgButtons buttons,
                      MsgAnswer defaultAnswer) override {
        shown.push_back({std::string(text), std::string(caption), icon, buttons});
        if (onBox) onBox(shown.back());
        // A test that scripts too few answers does not hang or fail here; the remaining boxes take
        // the default that the caller passed.
        if (answers.empty()) return defaultAnswer;
        const MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    // Text input and the file choices have no script. They return no value, as a cancelled dialog
    // would.
    std::optional<std::string> input(std::string_view, std::string_view, std::string_view) override {
        return {};
    }
    std::optional<std::string> openFile(const FileChoice&) override { return {}; }
    std::optional<std::string> saveFile(const FileChoice&) override { return {}; }
    std::optional<std::string> chooseFolder(std::string_view, std::string_view) override {
        if (folders.empty()) return std::nullopt;
        auto f = folders.front();
        folders.pop_front();
        return f;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& b : shown) out.push_back(b.text);
        return out;
    }
};

struct LaunchRecord {
    std::filesystem::path program;
    std::vector<std::string> arguments;
    std::filesystem::path folder;
};

class RecordingLauncher final : public setup::Launcher {
public:
    std::vector<LaunchRecord> started;
    bool start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& folder) override {
        started.push_back({program, arguments, folder});
        // Reports success without starting a process, so the caller goes on as after a real start.
        return true;
    }
};

class FakeDisk final : public setup::DiskProbe {
public:
    // The figure is 50 GiB, 53687091200 bytes, which does not fit in 32 bits. A test can change
    // `state` at any time, and the next query returns the new values whatever path is asked for.
    setup::DiskState state{false, 50ull * 1024 * 1024 * 1024};
    setup::DiskState query(const std::filesystem::path&) override { return state; }
};

// The folders of a temporary HOME, as SetupPaths reads them from the environment.
inline setup::SetupPaths PathsUnder(const std::filesystem::path& root) {
    setup::SetupPaths p;
    p.home = root / "home";
    p.dataHome = p.home / ".local/share";
    p.configHome = p.home / ".config";
    // The registry and the current folder lie beside `home`, not in it, so a listing of the home
    // folder does not include them.
    p.registryFolder = root / "registry";
    p.applications = p.dataHome / "applications";
    p.desktop = p.home / "Desktop";
    p.toolsFolder = p.dataHome / "Tolvanix";
    p.currentFolder = root / "cwd";
    // Only these two folders exist at the start. The others are left for Setup or the test to
    // create, as on a fresh account.
    std::filesystem::create_directories(p.home);
    std::filesystem::create_directories(p.currentFolder);
    return p;
}

// The content depends on `n` and `seed` alone, so a failing comparison can be repeated exactly.
// With seed 31, index 9 gives (279 + 1) % 251 = 29. The `i / 7` part keeps the pattern from
// repeating every 251 bytes.
inline std::string Bytes(std::size_t n, unsigned seed) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * seed + i / 7) % 251);
    return s;
}

class SetupTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, and each uses those above it: `paths`
    // needs `root`, `store` needs `paths`, and `ctx` needs nearly all of them. Being first, the
    // temporary folder is also destroyed last, after the store that works in it.
    TempFolder root;
    setup::SetupPaths paths = PathsUnder(root.path());
    RegistryStore store{paths.registryFolder};
    SetupPrompter prompter;
    RecordingLauncher launcher;
    FakeDisk disk;
    std::vector<std::string> tools; // cache tools run, with their folder
    std::filesystem::path setFolder = root / "set";
    // Tests overwrite single fields, such as `selfFile` or `setupFolder`, to change the set or to
    // run as the installed copy.
    setup::SetupContext ctx{prompter,
                            launcher,
                            disk,
                            store,
                            paths,
                            setFolder,
                            setFolder / "setup",
                            true,
                            [this](bool on) { busy = on; },
                            [this](const std::string& tool, const std::filesystem::path& f) {
                                tools.push_back(tool + " " + f.string());
                            }};
    // Declared after `ctx`, yet usable by its callback, because the lambda holds only `this` and
    // reaches the flag when it is called, after the fixture is complete.
    bool busy = false;
    // The contents of the set's files by their path under the install folder, as the test made them.
    std::map<std::string, std::string> shipped;

    // Makes the set folder that `ship` writes into, and a small script in the place of the setup
    // program, which `ctx` names as the running file.
    void SetUp() override {
        std::filesystem::create_directories(setFolder);
        WriteFileText(setFolder / "setup", "#!/bin/sh\necho setup\n");
    }

    // Writes Setup.dat and the compressed files of `data` (each file's content made up unless given).
    void makeSet(const setup::SetupData& data) {
        const auto table = setup::SerializeSetupData(data);
        // The text is built from a range, not a C string, so the zero bytes of the table are kept.
        WriteFileText(setFolder / "Setup.dat", std::string(table.begin(), table.end()));
        for (std::size_t i = 0; i < data.files.size(); ++i) {
            const auto& f = data.files[i];
            // The program must be something the system can run, so it is a short script. The
            // others differ in length and seed by position: in the standard set, file 1 has 3977
            // bytes with seed 32 and file 2 has 4954 with seed 33.
            std::string content = f.name == "qv2" ? "#!/bin/sh\nexit 0\n" : Bytes(3000 + 977 * i, 31 + i);
            // The key uses the platform's separators, for example "Extensions/Fx/echo.qvx", so it
            // can be appended to the install folder directly.
            shipped[(setup::SetupFolderPath(f.folder) / f.name).string()] = content;
            ship(f.name, content);
        }
    }
    void ship(const std::string& name, const std::string& content) {
        const std::vector<unsigned char> bytes(content.begin(), content.end());
        // Passes along the character the compressed name loses: for "delay.qvx", stored as
        // "delay.qv_", that is "x". The name must not be empty, as `back()` has nothing to return
        // then.
        const auto packed = tools::LzCompress(bytes, static_cast<unsigned char>(name.back()));
        WriteFileText(setFolder / setup::CompressedName(name), std::string(packed.begin(), packed.end()));
    }
    static setup::SetupData StandardSet() {
        setup::SetupData d;
        // A fixed figure, not the sum of the contents that `makeSet` makes up.
        d.needed = 123456;
        // The parent stands before its subfolder, so creating the folders in order never meets a
        // missing parent.
        d.folders = {"Extensions", "Extensions\\Fx"};
        d.files = {{"qv2", ""}, {"delay.qvx", "Extensions"}, {"echo.qvx", "Extensions\\Fx"}};
        return d;
    }
    // Built here from the data folder and not asked of the wizard, so the tests check the wizard's
    // choice against an independent path.
    std::filesystem::path installFolder() const { return paths.dataHome / "Quorvalind"; }

    RegKey machineKey(std::string_view path) {
        RegKey k;
        // The status is dropped on purpose: a key that does not exist leaves `k` unopened, and
        // such a key tests as false. The tests use this to check for both presence and absence.
        store.root(RegHive::LocalMachine).openKey(path, RegAccess::Read, k);
        return k;
    }
    RegKey userKey(std::string_view path) {
        RegKey k;
        store.root(RegHive::CurrentUser).openKey(path, RegAccess::Read, k);
        return k;
    }
    // A wizard started as the window's creation starts it.
    std::unique_ptr<setup::SetupWizard>
    startWizard(setup::SetupLanguage language = setup::SetupLanguage::English) {
        auto w = std::make_unique<setup::SetupWizard>(ctx, language, '.');
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(w->start());
        return w;
    }
};

} // namespace qv2::test
