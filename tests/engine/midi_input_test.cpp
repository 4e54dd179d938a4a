// The MIDI input on the virtual sequencer: opening the configured port, its failures, and the notices that
// reach the windows and play control on the user-interface thread.
#include "output_fixture.h"

namespace qv2 {
namespace {

using test::OutputTest;

// The name that the send calls address, which has to be the port that InitSoundDevices picks in
// SetUp.
constexpr const char* Port = "Virtual Keyboard:Port 1";

// Puts the globals read by the input into a known state around each test. The base class must be
// set up before the devices are listed, and is torn down last.
class MidiInputTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        InitSoundDevices(); // chooses the first port
        // Without this flag the handler drops each message, and the tests would see no notices.
        MidiWindowsExist = true;
        OptionsDialogActive = false;
        // Empties the queue, so that the counts returned by DrainMidiNotices include only what
        // this test sends.
        MidiNotices().reset();
    }
    void TearDown() override {
        MidiWindowsExist = false;
        OutputTest::TearDown();
    }
};

TEST_F(MidiInputTest, NotesFromTheOpenPortReachThePatternWindow) {
    OpenMidiIn();
    ASSERT_EQ(MidiEnabled.load(), 1);
    EXPECT_EQ(hooks.calls.back(), "midiMenuChecked(1)");
    CurPattern = 1;
    CursorRow = 4;
    CursorTrack = 2;
    // Drops the menu call made by the opening, so that the list below holds only what the notes
    // cause.
    hooks.clear();
    midi.sendNoteOn(Port, 0, 60, 100);
    midi.sendNoteOff(Port, 0, 60, 0);
    // Sent messages wait as notices until this drain carries them to the hooks: live note and
    // cursor advance for the press, and one live note for the release.
    EXPECT_EQ(DrainMidiNotices(), 3u);
    // Pattern 1, row 4 and track 2 in the three low bytes. The note goes in the top byte: 60
    // becomes 49, and its release 49 + 128 = 177.
    const u32 at = 1 | 4 << 8 | 2 << 16;
    EXPECT_EQ(hooks.calls,
              (std::vector<std::string>{"midiLiveNote(" + std::to_string(at | 49u << 24) + ",100)",
                                        "midiAdvanceCursor",
                                        "midiLiveNote(" + std::to_string(at | 177u << 24) + ",0)"}));

    // While the options dialog captures keys, even a controller counts: number 60 arrives as key
    // 49, and nothing is played.
    OptionsDialogActive = true;
    hooks.clear();
    midi.sendController(Port, 0, 60, 127);
    DrainMidiNotices();
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"midiKeyCaptured(49)"}));

    CloseMidiIn();
    EXPECT_EQ(MidiEnabled.load(), 0);
    EXPECT_EQ(midi.openPorts(), 0u);
    // A message sent after the closing must not be queued at all, hence a drain of zero.
    midi.sendNoteOn(Port, 0, 60, 100);
    EXPECT_EQ(DrainMidiNotices(), 0u);
}

TEST_F(MidiInputTest, OpeningAgainClosesThePortFirst) {
    OpenMidiIn();
    OpenMidiIn();
    EXPECT_EQ(midi.openPorts(), 1u);
    midi.sendNoteOn(Port, 0, 60, 100);
    EXPECT_EQ(DrainMidiNotices(), 2u) << "one note, one advance: not delivered twice";
}

TEST_F(MidiInputTest, OpenAndStartFailuresShowTheBoxAndLeaveTheInputOff) {
    // Only the next opening fails, so the second OpenMidiIn below gets past this stage and meets
    // the start failure instead.
    midi.faults().openFailures = 1;
    OpenMidiIn();
    EXPECT_EQ(MidiEnabled.load(), 0);
    // An assertion rather than an expectation, because the next lines index the first box and
    // would read outside an empty list.
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, "Quorvalind - MIDI In");
    EXPECT_EQ(prompter.shown[0].text,
              "Impossible d'ouvrir le périphérique « Virtual Keyboard:Port 1 » : le "
              "périphérique est utilisé par un autre programme. L'entrée MIDI est coupée.");
    EXPECT_EQ(midi.openPorts(), 0u);

    midi.faults().startFailures = 1;
    OpenMidiIn();
    EXPECT_EQ(MidiEnabled.load(), 0);
    // The count is cumulative: one box from the failed opening and one from the failed start.
    EXPECT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(hooks.calls.back(), "midiMenuChecked(0)");
    EXPECT_EQ(midi.openPorts(), 1u) << "opened but not started";
    // After a failed start the port is still held although MidiEnabled is 0, so closing must
    // release it whatever that flag says.
    CloseMidiIn();
    EXPECT_EQ(midi.openPorts(), 0u);
}

TEST_F(MidiInputTest, APortThatIsGoneLeavesTheInputOffWithoutAMessage) {
    FieldAssign(MidiInDeviceName, "Gone:Port 1");
    OpenMidiIn();
    EXPECT_EQ(MidiEnabled.load(), 0);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(hooks.calls.back(), "midiMenuChecked(0)");
}

TEST_F(MidiInputTest, RemoteKeysRunPlayControlAndTheEditStep) {
    Configure(test::TestMode::WaveRing);
    OpenMidiIn();
    // Notices act only when drained, so each key is delivered before the state is checked.
    const auto play = [&](int note) {
        midi.sendNoteOn(Port, 0, note, 100);
        DrainMidiNotices();
    };
    play(36); // play song: the output opens for it
    EXPECT_EQ(PlayState.load(), PlaySong);
    EXPECT_EQ(SoundEnabled.load(), 1);
    play(37);
    EXPECT_EQ(PlayState.load(), PlayPatternLoop);
    play(35); // pause
    EXPECT_EQ(PlayState.load(), PlayStopped);
    // Pause and stop both show PlayStopped. What sets pause apart is that the same key brings back
    // the pattern loop that was running, not the song.
    play(35); // resume
    EXPECT_EQ(PlayState.load(), PlayPatternLoop);
    play(39); // stop
    EXPECT_EQ(PlayState.load(), PlayStopped);

    // Starting at 0 shows the wrap at both ends of 0..32: key 40 steps down from 0 to 32, then key
    // 41 steps up from 32 to 0 and on to 1.
    AddStep = 0;
    hooks.clear();
    play(40);
    EXPECT_EQ(AddStep, 32);
    play(41);
    EXPECT_EQ(AddStep, 0);
    play(41);
    EXPECT_EQ(AddStep, 1);
    play(96);
    // An exact list, so it also shows that none of these keys sounded a note or moved the cursor.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"addStepChanged", "addStepChanged", "addStepChanged",
                                                     "toggleEditMode"}));
}

} // namespace
} // namespace qv2
