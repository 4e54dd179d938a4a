// A temporary program folder that the test extensions are copied into, the host pointed at it, the real
// engine behind the song (engine/engine_fixture.h) with every built-in registry filled as start-up fills it.
#pragma once

#include <filesystem>
#include <string>

#include "app/extensions/extension_host.h"
#include "app/host/host_interface.h"
#include "engine/effects/builtin_effects.h"
#include "engine/engine_fixture.h"
#include "engine/track_fx/track_effects.h"
#include "formats/samples/sample_registry.h"
#include "support/temp_folder.h"

namespace qv2::test {

class ExtensionTest : public EngineTest {
protected:
    TempFolder app;

    void SetUp() override {
        EngineTest::SetUp();
        InitSampleFormats();
        RegisterBuiltinEffects();
        FxInitRegistry();
        BuildHostInterface();
        SetAppDir(app.path().string());
    }
    void TearDown() override {
        UnloadExtensions();
        EngineTest::TearDown();
    }

    // Copies test extension `name` (kinds, command, empty, noinit) to `relative` under the program folder.
    void Put(const std::string& name, const std::string& relative) const {
        const std::filesystem::path to = app.path() / relative;
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(std::filesystem::path(QV2_TEST_EXTENSIONS_DIR) / ("test_" + name + ".qvx"),
                                   to, std::filesystem::copy_options::overwrite_existing);
    }
    // The loaded libraries' paths under the program folder, in slot order.
    std::vector<std::string> Loaded() const {
        std::vector<std::string> paths;
        for (int i = 0; i < ExtensionCount(); ++i)
            paths.push_back(
                std::filesystem::path(ExtensionAt(i).path).lexically_relative(app.path()).string());
        return paths;
    }
    // A test extension's counter (its exported TestCounter).
    static int Counter(int slot, int which) {
        auto* counter = reinterpret_cast<int (*)(int)>(ExtensionAt(slot).library.symbol("TestCounter"));
        return counter != nullptr ? counter(which) : -1;
    }
    // The texts of the message boxes shown so far (the test extensions' QV2Terminate shows its name).
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const ShownBox& b : prompter.shown) texts.push_back(b.text);
        return texts;
    }
};

// The counters of test_kinds (tests/extensions/kinds.c).
enum KindsCounter { Loads, Exports, Command, Open, Close, Blocks, Menu, Mix, About };

} // namespace qv2::test
