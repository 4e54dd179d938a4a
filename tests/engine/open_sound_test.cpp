// Opening and closing the output in its three modes on the virtual back-end: what an open holds, its
// retries, and failures that always end closed with every buffer released.
#include <functional>

#include "engine/output/output_errors.h"
#include "output_fixture.h"

namespace qv2 {
namespace {

using test::OutputTest;
using test::TestMode;

class OpenSoundTest : public OutputTest {
protected:
    void ExpectClosedAndReleased(const std::string& what) {
        EXPECT_EQ(SoundEnabled.load(), 0) << what;
        EXPECT_EQ(OutputOpenMode.load(), OutputMode::Closed) << what;
        EXPECT_EQ(audio.openDevices(), 0u) << what;
        EXPECT_EQ(audio.runningTimers(), 0u) << what;
        EXPECT_EQ(audio.runningThreads(), 0u) << what;
        EXPECT_EQ(MasterBuffer, nullptr) << what;
        EXPECT_EQ(Output().ringMemory, nullptr) << what;
        EXPECT_EQ(WaveBufferPtrs[0], nullptr) << what;
        EXPECT_EQ(PlayerThreadId.load(), 0u) << what;
    }
};

TEST_F(OpenSoundTest, EachModeOpensWithItsContextAndClosesCompletely) {
    const std::pair<TestMode, OutputMode> modes[] = {{TestMode::WaveRing, OutputMode::WaveRing},
                                                     {TestMode::WaveQueue, OutputMode::WaveQueue},
                                                     {TestMode::PlayCursor, OutputMode::DirectSound}};
    for (const auto& [mode, open] : modes) {
        hooks.clear();
        ASSERT_TRUE(Open(mode));
        const std::string what = std::to_string(static_cast<int>(mode));
        EXPECT_EQ(SoundEnabled.load(), 1) << what;
        EXPECT_EQ(OutputOpenMode.load(), open) << what;
        EXPECT_EQ(audio.openDevices(), 1u) << what;
        EXPECT_EQ(audio.runningTimers(), mode == TestMode::WaveQueue ? 0u : 1u) << what;
        EXPECT_EQ(audio.runningThreads(), mode == TestMode::WaveQueue ? 1u : 0u) << what;
        EXPECT_NE(MasterBuffer, nullptr) << what;
        EXPECT_EQ(FramesPerBuffer, test::TestBufferFrames) << what;
        EXPECT_EQ(RingBytes, test::TestRingBytes) << what;
        EXPECT_EQ(RefillTimerPeriod, 25u) << what;
        EXPECT_EQ(hooks.calls.back(), "soundMenuChecked(1)") << what;
        if (mode == TestMode::WaveQueue) {
            EXPECT_EQ(audio.queue()->queued(), test::TestBufferCount) << what;
        }

        CloseSound();
        ExpectClosedAndReleased(what);
        EXPECT_TRUE(hooks.called("soundMenuChecked(0)")) << what;
        EXPECT_TRUE(prompter.shown.empty()) << what;
    }
}

TEST_F(OpenSoundTest, WaveOutTriesTwiceThenShowsTheDriversText) {
    for (const TestMode mode : {TestMode::WaveRing, TestMode::WaveQueue}) {
        const std::string what = std::to_string(static_cast<int>(mode));
        audio.faults().openFailures = 1;
        const u32 before = audio.openAttempts();
        EXPECT_TRUE(Open(mode)) << what;
        EXPECT_EQ(audio.openAttempts() - before, 2u) << what;
        CloseSound();

        audio.faults().openFailures = 2;
        const u32 failedFrom = audio.openAttempts();
        EXPECT_FALSE(Open(mode)) << what;
        EXPECT_EQ(audio.openAttempts() - failedFrom, 2u) << what;
        ASSERT_EQ(prompter.shown.size(), 1u) << what;
        EXPECT_EQ(prompter.shown[0].caption, "Quorvalind - Wave Out");
        EXPECT_EQ(prompter.shown[0].text, "Device or resource busy");
        EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Exclamation);
        ExpectClosedAndReleased(what);
        prompter.shown.clear();
    }
}

TEST_F(OpenSoundTest, EveryDeviceFailureIsAnOpenFailureWithItsBox) {
    using Fault = std::function<void(audio::VirtualAudio::Faults&)>;
    const struct {
        const char* what;
        TestMode mode;
        Fault fault;
        std::string_view caption;
    } cases[] = {
        {"refill timer", TestMode::WaveRing, [](auto& f) { f.timerFailures = 1; }, WaveOutCaption},
        {"starting the ring", TestMode::WaveRing, [](auto& f) { f.startFailures = 1; }, WaveOutCaption},
        {"queueing a buffer", TestMode::WaveQueue, [](auto& f) { f.writeFailures = 1; }, WaveOutCaption},
        {"the Player thread", TestMode::WaveQueue, [](auto& f) { f.threadFailures = 1; }, WaveOutCaption},
        {"opening the ring", TestMode::PlayCursor, [](auto& f) { f.openFailures = 1; }, DirectSoundCaption},
        {"the ring's status", TestMode::PlayCursor, [](auto& f) { f.statusFailures = 1; },
         DirectSoundCaption},
        {"refill timer", TestMode::PlayCursor, [](auto& f) { f.timerFailures = 1; }, DirectSoundCaption},
        {"starting the ring", TestMode::WriteCursor, [](auto& f) { f.startFailures = 1; },
         DirectSoundCaption},
    };
    for (const auto& c : cases) {
        c.fault(audio.faults());
        hooks.clear();
        EXPECT_FALSE(Open(c.mode)) << c.what;
        ASSERT_EQ(prompter.shown.size(), 1u) << c.what;
        EXPECT_EQ(prompter.shown[0].caption, c.caption) << c.what;
        EXPECT_EQ(prompter.shown[0].text, "Device or resource busy") << c.what;
        ExpectClosedAndReleased(c.what);
        EXPECT_EQ(hooks.calls.back(), "soundMenuChecked(0)") << c.what;
        prompter.shown.clear();
    }
}

TEST_F(OpenSoundTest, AConfiguredDeviceThatIsGoneLeavesTheOutputClosedWithoutAMessage) {
    Configure(TestMode::WaveRing);
    FieldAssign(OutputDeviceName, "hw:CARD=Gone,DEV=0");
    EXPECT_FALSE(OpenSound());
    EXPECT_TRUE(prompter.shown.empty());
    ExpectClosedAndReleased("wave");
    EXPECT_FALSE(hooks.called("soundMenuChecked(1)"));

    // The ring kind falls back on its default device instead.
    Configure(TestMode::PlayCursor);
    FieldAssign(OutputDeviceName, "hw:CARD=Gone,DEV=0");
    EXPECT_TRUE(OpenSound());
}

TEST_F(OpenSoundTest, NothingOpensWithoutDevicesOrBackEnd) {
    audio.setDevices({});
    Configure(TestMode::WaveRing);
    EXPECT_FALSE(OpenSound());
    SetSoundBackends(nullptr, nullptr);
    InitSoundDevices();
    EXPECT_FALSE(OpenSound());
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(hooks.calls.back(), "soundMenuChecked(0)");
}

TEST_F(OpenSoundTest, RingIsSizedFromTheSettingsAndAPrimaryRingCutsTheBuffer) {
    Configure(TestMode::PlayCursor);
    RingBytes = 0; // as a first start leaves it
    ASSERT_TRUE(OpenSound());
    EXPECT_EQ(audio.ring()->ringBytes(), test::TestRingBytes);
    CloseSound();

    audio.setPrimaryRingBytes(6000);
    ASSERT_TRUE(OpenSound());
    EXPECT_EQ(RingBytes, 6000u);
    EXPECT_EQ(WaveBufferBytes, 6000u);
    EXPECT_EQ(FramesPerBuffer, 1500u);
    EXPECT_EQ(RefillTimerPeriod, 17u);
}

TEST_F(OpenSoundTest, PlayingNeverReopensAnOpenOutputAndReopeningClosesFirst) {
    ASSERT_TRUE(Open(TestMode::WaveRing));
    const u32 attempts = audio.openAttempts();
    StartPlay(PlaySong);
    EXPECT_EQ(audio.openAttempts(), attempts);
    EXPECT_EQ(PlayState.load(), PlaySong);

    ASSERT_TRUE(OpenSound());
    EXPECT_EQ(audio.openDevices(), 1u);
    EXPECT_EQ(audio.runningTimers(), 1u);
    EXPECT_EQ(PlayState.load(), PlayStopped); // closing stopped playback
}

TEST_F(OpenSoundTest, StartPlayOpensAClosedOutput) {
    Configure(TestMode::WaveQueue);
    StartPlay(PlaySong);
    EXPECT_EQ(SoundEnabled.load(), 1);
    EXPECT_EQ(PlayState.load(), PlaySong);
}

} // namespace
} // namespace qv2
