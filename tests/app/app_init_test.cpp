// Start-up and shut-down on the virtual back-ends with a registry of the test's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_init.h"
#include "core/audio_settings.h"
#include "core/config.h"
#include "core/config_fixture.h"
#include "core/config_state.h"
#include "core/services.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "engine/mix/mixing_methods.h"
#include "engine/output/output_state.h"
#include "formats/samples/sample_registry_link.h"
#include "platform/audio/virtual_audio.h"
#include "platform/midi/virtual_midi.h"
#include "support/recording_hooks.h"
#include "support/scripted_prompter.h"

namespace qv2 {
namespace {

// The windows' share, recorded in order.
class RecordingSide final : public AppWindowSide {
public:
    // One list for all calls, so that a test can compare their order as well as their presence.
    std::vector<std::string> calls;
    void InstallCursor() override { calls.push_back("cursor"); }
    void ReadSystemFonts() override { calls.push_back("fonts"); }
    void CloseHelp() override { calls.push_back("help"); }
    void StopDisplayRefresh() override {
        // The refresh stops before anything is closed.
        calls.push_back(OutputOpenMode.load() != OutputMode::Closed ? "display(open)" : "display(closed)");
    }
    void ReleaseInstanceLock() override { calls.push_back("lock"); }
};

// The order of the members matters: the clock comes before the back-ends that take it, and the
// services come after the prompter, hooks and clock they point to. Destruction runs in reverse.
class AppInitTest : public test::ConfigTest {
protected:
    SimClock simClock;
    audio::VirtualAudio audio{simClock};
    midi::VirtualMidi midi{simClock};
    test::ScriptedPrompter prompter;
    test::RecordingHooks hooks;
    ScopedServices services{&prompter, &hooks, &simClock};
    RecordingSide side;

    void TearDown() override {
        // Unregisters the virtual back-ends before the members are destroyed. This also runs when
        // a failed assertion has ended the test before AppShutdown.
        SetSoundBackends(nullptr, nullptr);
        ConfigTest::TearDown();
    }
};

TEST_F(AppInitTest, StartUpReachesTheConfiguredState) {
    key().setDword("Language", 1);
    std::vector<u8> options(16, 0);
    key().setValue("Options", RegType::Binary, std::as_bytes(std::span(options)));

    AppInit(side, {&audio, &midi});

    EXPECT_EQ(Language, 1);
    EXPECT_EQ(Msg, EnglishTexts);
    EXPECT_NE(FileFilters[FilterModuleOpen].find("All"), std::string::npos) << FileFilters[FilterModuleOpen];
    // Start-up makes just these two calls; the others belong to shut-down.
    EXPECT_EQ(side.calls, (std::vector<std::string>{"cursor", "fonts"}));
    // The song model exists and the caption says so in English.
    EXPECT_NE(PatternData[0], nullptr);
    EXPECT_TRUE(hooks.called("setMainCaption(Quorvalind 2 - [Untitled])"));
    EXPECT_NE(OutputOpenMode.load(), OutputMode::Closed);
    EXPECT_EQ(ActiveMixRoutines.load(), MixingMethods[MixingMethodIndex].Routines); // the configured method
    EXPECT_EQ(audio.openDevices(), 1u);
    EXPECT_TRUE(prompter.shown.empty());

    // Called in the test body, not left to TearDown, so that its effects can be checked below.
    AppShutdown(side);
    EXPECT_EQ(OutputOpenMode.load(), OutputMode::Closed);
    EXPECT_EQ(audio.openDevices(), 0u);
    EXPECT_EQ(PatternData[0], nullptr); // freed
    // "display(open)" shows that the output was still open when the refresh stopped, and "lock"
    // comes last.
    EXPECT_EQ(side.calls, (std::vector<std::string>{"cursor", "fonts", "help", "display(open)", "lock"}));
    EXPECT_EQ(AudioBackendInUse(), nullptr);
}

// Two option bytes are stored as 1 and cleared in the session. After shut-down byte 1 must read 0
// and byte 5 must still read 1, which tells the single-byte write from a full save.
TEST_F(AppInitTest, SaveOnQuitOffWritesOnlyItsByteYetSavesRecentFiles) {
    std::vector<u8> options(16, 0);
    options[1] = 1; // on as stored: the session turns it off
    options[5] = 1;
    key().setValue("Options", RegType::Binary, std::as_bytes(std::span(options)));
    key().setDword("Language", 1);
    AppInit(side, {&audio, &midi});
    Options[OptSaveConfigOnQuit] = 0;
    Options[OptCreateBackups] = 0; // changed in the session, not to be saved
    // Differs from the stored 1, so a full save would show up as 0 in the registry.
    Language = 0;
    RecentFiles[0] = "/music/a.qv2";

    AppShutdown(side);

    const std::vector<std::byte> stored = this->stored("Options");
    // Stops the test here if the value is missing or short, since the bytes are indexed next.
    ASSERT_EQ(stored.size(), 16u);
    EXPECT_EQ(std::to_integer<int>(stored[1]), 0);
    EXPECT_EQ(std::to_integer<int>(stored[5]), 1);
    // Starts at 0, so a query that fails cannot pass for the expected 1.
    u32 language = 0;
    ASSERT_EQ(stored.size(), 16u);
    std::uint32_t size = sizeof language;
    key().queryValue("Language", std::as_writable_bytes(std::span(&language, 1)), &size);
    EXPECT_EQ(language, 1u); // the full save was skipped
    EXPECT_TRUE(exists(RecentFileValueName(0), "LastFiles")) << "recent files are always saved";
}

} // namespace
} // namespace qv2
