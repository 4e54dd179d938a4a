// Opening and closing the output in its three modes on the virtual back-end: what an open holds, its
// retries, and failures that always end closed with every buffer released.
#include <functional>

#include "core/config_state.h"
#include "engine/output/output_errors.h"
#include "output_fixture.h"

namespace qv2 {
namespace {

using test::OutputTest;
using test::TestMode;

// The box of a busy "default" device, in English.
constexpr std::string_view BusyText =
    "Unable to open the device \"default\": the device is in use by another program. Sound is off.";

// Fixture for the open and close cases. It pins the message language, since several tests compare
// whole message texts, and adds one shared check that an open that failed or was closed left
// nothing behind.
class OpenSoundTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        // Value 1 selects the English texts that BusyText spells out; the one French case below
        // switches to 0 itself.
        Language = 1;
    }

    // Looks at both sides of a close: the engine's own state (mode, buffers, player thread id) and
    // the virtual back-end's counts of open devices, timers and threads. A leak on either side
    // fails even if the other looks closed. The text in what names the loop case in the failure
    // output.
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
    // Each pass ends closed and checked, so the counts of exactly one device, timer or thread in
    // the next pass cannot include leftovers of the previous mode.
    for (const auto& [mode, open] : modes) {
        hooks.clear();
        ASSERT_TRUE(Open(mode));
        const std::string what = std::to_string(static_cast<int>(mode));
        EXPECT_EQ(SoundEnabled.load(), 1) << what;
        EXPECT_EQ(OutputOpenMode.load(), open) << what;
        EXPECT_EQ(audio.openDevices(), 1u) << what;
        // The modes differ in what drives the refill: the queue has a thread and no timer, while
        // the ring modes have a timer and no thread. Exactly one of the two may run.
        EXPECT_EQ(audio.runningTimers(), mode == TestMode::WaveQueue ? 0u : 1u) << what;
        EXPECT_EQ(audio.runningThreads(), mode == TestMode::WaveQueue ? 1u : 0u) << what;
        EXPECT_NE(MasterBuffer, nullptr) << what;
        EXPECT_EQ(FramesPerBuffer, test::TestBufferFrames) << what;
        EXPECT_EQ(RingBytes, test::TestRingBytes) << what;
        EXPECT_EQ(RefillTimerPeriod, 25u) << what;
        EXPECT_EQ(hooks.calls.back(), "soundMenuChecked(1)") << what;
        // The queue must already hold its full set of buffers when the open returns.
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
        // One armed failure makes the first attempt fail and the second succeed, so the open
        // returns true after two attempts. The attempt counter keeps running over the whole test,
        // hence the difference from the value taken before.
        audio.faults().openFailures = 1;
        const u32 before = audio.openAttempts();
        EXPECT_TRUE(Open(mode)) << what;
        EXPECT_EQ(audio.openAttempts() - before, 2u) << what;
        CloseSound();

        // Two armed failures use up both attempts. The difference of 2 also shows that no third
        // attempt is made, which would have succeeded.
        audio.faults().openFailures = 2;
        const u32 failedFrom = audio.openAttempts();
        EXPECT_FALSE(Open(mode)) << what;
        EXPECT_EQ(audio.openAttempts() - failedFrom, 2u) << what;
        ASSERT_EQ(prompter.shown.size(), 1u) << what;
        EXPECT_EQ(prompter.shown[0].caption, "Quorvalind - ALSA");
        EXPECT_EQ(prompter.shown[0].text, BusyText);
        EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Exclamation);
        ExpectClosedAndReleased(what);
        prompter.shown.clear();
        // A repeated failure goes to the status bar instead of a box, so the record of shown boxes
        // must be emptied before the next mode can expect its own.
        ForgetShownDeviceBoxes();
    }
}

TEST_F(OpenSoundTest, EveryDeviceFailureIsAnOpenFailureWithItsBox) {
    using Fault = std::function<void(audio::VirtualAudio::Faults&)>;
    // Each case breaks one step of an open, most of them after the device itself was opened, so
    // the failure path has to undo the steps already done. A single open failure is enough for the
    // DirectSound ring, which is not retried, whereas wave out would absorb it with its second
    // attempt.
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
        // Emptied per case so that the last recorded call, checked below, belongs to this open.
        hooks.clear();
        EXPECT_FALSE(Open(c.mode)) << c.what;
        ASSERT_EQ(prompter.shown.size(), 1u) << c.what;
        EXPECT_EQ(prompter.shown[0].caption, c.caption) << c.what;
        EXPECT_EQ(prompter.shown[0].text, BusyText) << c.what;
        ExpectClosedAndReleased(c.what);
        EXPECT_EQ(hooks.calls.back(), "soundMenuChecked(0)") << c.what;
        prompter.shown.clear();
        ForgetShownDeviceBoxes();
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

TEST_F(OpenSoundTest, AConfiguredDeviceIsOpenedAsConfiguredInBothKinds) {
    for (const TestMode mode : {TestMode::WaveRing, TestMode::PlayCursor}) {
        const std::string what = std::to_string(static_cast<int>(mode));
        audio.setDevices({{"default", "Default output", false}, {"null", "Discard all samples", true}});
        Configure(mode);
        FieldAssign(OutputDeviceName, "null");
        // Falling back on "default" would now fail, so a successful open proves that the
        // configured name was used.
        audio.setDevices({{"null", "Discard all samples", true}}); // only "null" opens from now on
        EXPECT_TRUE(OpenSound()) << what;
        EXPECT_TRUE(prompter.shown.empty()) << what;
        CloseSound();
    }
}

// Follows the automatic choice through its fallback: the start picks "default", the open finds it
// gone, moves to "null" and stores that name in the setting too. The notice waits with the held
// boxes until they are released.
TEST_F(OpenSoundTest, AnAutomaticChoiceThatFailsPlaysSilentlyWithANoticeAndNoBox) {
    for (const TestMode mode : {TestMode::WaveRing, TestMode::WaveQueue, TestMode::PlayCursor}) {
        const std::string what = std::to_string(static_cast<int>(mode));
        ForgetShownDeviceBoxes();
        hooks.clear();
        audio.setDevices({{"default", "Default output", false}, {"null", "Discard all samples", true}});
        FieldAssign(OutputDeviceName, ""); // fresh settings: the start chooses
        // These two settings select the mode: the first gives the DirectSound ring, the second the
        // queue, and both at 0 the wave ring.
        UseDirectSound = mode == TestMode::PlayCursor ? 1 : 0;
        CallbackThreadMode = mode == TestMode::WaveQueue ? 1 : 0;
        InitSoundDevices();
        EXPECT_EQ(AutomaticOutputDevice, "default") << what;
        audio.setDevices({{"null", "Discard all samples", true}}); // "default" cannot be opened
        HoldDeviceBoxes();
        EXPECT_TRUE(OpenSound()) << what;
        EXPECT_EQ(FieldView(OutputDeviceName), "null") << what;
        EXPECT_EQ(AutomaticOutputDevice, "null") << what;
        EXPECT_FALSE(hooks.called("setStatusText")) << what; // not before the window shows
        ShowHeldDeviceBoxes();
        EXPECT_TRUE(prompter.shown.empty()) << what;
        EXPECT_TRUE(hooks.called("setStatusText(No sound device: playing silently)")) << what;
        // Play and the later opens use the silent device without a word.
        hooks.clear();
        // The stored name is now "null", which opens directly, so no second notice is due.
        EXPECT_TRUE(OpenSound()) << what;
        EXPECT_FALSE(hooks.called("setStatusText")) << what;
        CloseSound();
    }
}

TEST_F(OpenSoundTest, AChosenDeviceThatFailsShowsItsBoxOncePerKindAfterTheWindowShows) {
    Configure(TestMode::WaveRing);
    HoldDeviceBoxes();
    // Two failures, because wave out would recover from a single one on its second attempt.
    audio.faults().openFailures = 2;
    EXPECT_FALSE(OpenSound());
    EXPECT_TRUE(prompter.shown.empty()); // held until the main window is visible
    ShowHeldDeviceBoxes();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, "Quorvalind - ALSA");
    EXPECT_EQ(prompter.shown[0].text, BusyText);

    // The same failure again (Play, a reopen): the status bar only.
    hooks.clear();
    // The earlier open consumed the armed failures, so they are set again for this one.
    audio.faults().openFailures = 2;
    EXPECT_FALSE(OpenSound());
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(hooks.called("setStatusText(" + std::string(BusyText) + ")"));

    // Another kind has its own box; the device's name and the reason, in French too.
    Language = 0;
    FieldAssign(OutputDeviceName, "hw:CARD=Virtual,DEV=0");
    audio.faults().openFailures = 2;
    // Replaces the busy error, so the reason in the text changes along with the device name and
    // the language.
    audio.faults().error = -ENOENT;
    EXPECT_FALSE(OpenSound());
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[1].text, "Impossible d'ouvrir le périphérique « hw:CARD=Virtual,DEV=0 » : ce "
                                      "périphérique n'existe pas. Le son est coupé.");
}

TEST_F(OpenSoundTest, NothingOpensWithoutDevicesOrBackEnd) {
    // First a back-end with an empty device list, then no back-end at all: both stay closed
    // without a box.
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

    // The primary ring dictates its own size: 6000 bytes replace the configured ring, the buffer
    // is cut to the same 6000 bytes, which at 4 bytes a frame makes 1500 frames, and the refill
    // period drops from 25 to 17.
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

    // Opening while already open must leave one device and one timer, not two, which shows that
    // the old output was closed first.
    ASSERT_TRUE(OpenSound());
    EXPECT_EQ(audio.openDevices(), 1u);
    EXPECT_EQ(audio.runningTimers(), 1u);
    EXPECT_EQ(PlayState.load(), PlayStopped); // closing stopped playback
}

TEST_F(OpenSoundTest, StartPlayOpensAClosedOutput) {
    // Only the settings are made here; the open itself has to come from StartPlay.
    Configure(TestMode::WaveQueue);
    StartPlay(PlaySong);
    EXPECT_EQ(SoundEnabled.load(), 1);
    EXPECT_EQ(PlayState.load(), PlaySong);
}

} // namespace
} // namespace qv2
