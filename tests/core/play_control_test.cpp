// Starting, stopping and pausing playback, and changing the track count while playing.
#include <gtest/gtest.h>

#include "core/audio_settings.h"
#include "core/engine_link.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "core/track_effect_link.h"
#include "support/song_fixture.h"

namespace qv2 {
namespace {

using test::SongTest;

// Exercises starting, pausing and stopping playback, and the track changes that need the output
// closed for a moment. The tests read the play-state globals and compare the recorded engine
// calls, often as an exact list, because their order matters. SetUp gives the editor position,
// pattern and drum pattern different values and leaves old numbers in the play rows, so a value
// that was copied, reset or kept can be told apart afterwards.
class PlayControlTest : public SongTest {
protected:
    void SetUp() override {
        SongTest::SetUp();
        CurPosition = 2;
        CurPattern = 5;
        CurDrumPattern = 1;
        PlayRow = 17;
        PlayDrumRow = 3;
        clock.advanceMs(1234);
    }
};

TEST_F(PlayControlTest, StartFromStoppedTakesTheEditorPositionAndResetsCounters) {
    // These leftovers are all non-zero, so the zero checks after the start prove a reset and not
    // just an untouched default.
    FramesPlayed = 999;
    PatternDelayCount = 2;
    PatternLoopActive = 1;
    TickFramesLeft = 50;
    ClipCount = 4;
    ClipLamp = 1;
    StartPlay(PlaySong);
    EXPECT_EQ(PlayState, PlaySong);
    EXPECT_EQ(PlayPosition, 2);
    EXPECT_EQ(PlayPattern, 5);
    EXPECT_EQ(PlayDrumPattern, 1);
    EXPECT_EQ(PlayRow, 0);
    EXPECT_EQ(PlayDrumRow, 0);
    EXPECT_EQ(FramesPlayed, 0u);
    EXPECT_EQ(PatternDelayCount, 0);
    EXPECT_EQ(PatternLoopActive, 0);
    EXPECT_EQ(TickFramesLeft, 0);
    EXPECT_EQ(ClipCount, 0);
    EXPECT_EQ(ClipLamp, 0);
    // The start time is read from the test clock, which SetUp moved on by 1234 ms.
    EXPECT_EQ(PlayStartTime, 1234u);
    // The list is exact: the output opens first, then mute and solo are applied, and a start from
    // stopped clears no voices.
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"openSound", "applyTrackMuteSolo"}));
    EXPECT_EQ(hooks.calls.back(), "transportChanged(1)");
}

TEST_F(PlayControlTest, ShiftKeepsTheRows) {
    // Shift spares only the two rows; the position is still taken from the editor.
    ShiftDown = 1;
    StartPlay(PlaySong);
    EXPECT_EQ(PlayRow, 17);
    EXPECT_EQ(PlayDrumRow, 3);
    EXPECT_EQ(PlayPosition, 2);
}

TEST_F(PlayControlTest, ANewModeWhilePlayingOnlyChangesTheState) {
    StartPlay(PlaySong);
    PlayRow = 30;
    // Play and editor positions now differ (7 and 0), so a second copy from the editor would show
    // up as 0.
    PlayPosition = 7;
    CurPosition = 0;
    StartPlay(PlayPatternLoop);
    EXPECT_EQ(PlayState, PlayPatternLoop);
    EXPECT_EQ(PlayRow, 30);
    EXPECT_EQ(PlayPosition, 7);
    EXPECT_EQ(hooks.calls.back(), "transportChanged(2)");
}

TEST_F(PlayControlTest, PauseKeepsVoicesAndRowsAndResumesTheSameMode) {
    StartPlay(PlayPatternLoop);
    PlayRow = 40;
    engine.calls.clear();
    // The toggle stops playback but stores the running mode in LastPlayMode, which the next toggle
    // takes up again. Row 40 survives, where a normal start from stopped would go back to 0.
    StartPlay(PlayPauseToggle);
    EXPECT_EQ(PlayState, PlayStopped);
    EXPECT_EQ(LastPlayMode, PlayPatternLoop);
    EXPECT_EQ(engine.count("clearVoices"), 0); // the voices run on
    EXPECT_EQ(hooks.calls.back(), "transportChanged(0)");

    StartPlay(PlayPauseToggle);
    EXPECT_EQ(PlayState, PlayPatternLoop);
    EXPECT_EQ(PlayRow, 40);
    EXPECT_EQ(engine.count("clearVoices"), 0);
}

TEST_F(PlayControlTest, StopClearsVoicesAndKeepsThePosition) {
    StartPlay(PlaySong);
    PlayRow = 9;
    PlayTick = 3;
    TickFramesLeft = 100;
    // Stopping drops the progress within the tick, PlayTick and TickFramesLeft, but keeps row and
    // position.
    StopPlay();
    EXPECT_EQ(PlayState, PlayStopped);
    EXPECT_EQ(PlayRow, 9);
    EXPECT_EQ(PlayPosition, 2);
    EXPECT_EQ(PlayTick, 0);
    EXPECT_EQ(TickFramesLeft, 0);
    EXPECT_EQ(engine.calls.back(), "clearVoices");
    EXPECT_EQ(hooks.calls.back(), "transportChanged(0)");
    EXPECT_EQ(SoundEnabled, 1); // the output stays open
}

TEST_F(PlayControlTest, NothingChangesWhenTheOutputCannotOpen) {
    engine.outputWorks = false;
    // The output has to open before any play state is written: after the failure the row is still
    // 17 and no hook has run.
    StartPlay(PlaySong);
    EXPECT_EQ(PlayState, PlayStopped);
    EXPECT_EQ(PlayRow, 17);
    EXPECT_TRUE(hooks.calls.empty());
    // 0 and 6 are not accepted as play modes. They are turned away before the output is tried, so
    // the count stays at the one failed attempt above.
    StartPlay(0);
    StartPlay(6);
    EXPECT_EQ(engine.count("openSound"), 1);
}

TEST_F(PlayControlTest, TrackCountChangesWithTheOutputClosedAndPlaybackGoesOn) {
    StartPlay(PlayRangeLoop);
    PlayRow = 12;
    engine.calls.clear();
    hooks.clear();
    // The count is limited to 1..32: 40 becomes 32 here, and 0 becomes 1 further down.
    SetTrackCount(40);
    EXPECT_EQ(NumTracks, 32);
    EXPECT_EQ(engine.calls,
              (std::vector<std::string>{"clearVoices", "closeSound", "openSound", "applyTrackMuteSolo"}));
    EXPECT_TRUE(hooks.called("tracksChanged"));
    // Playback resumes in its old mode and row; going through a fresh start would have set the row
    // to 0.
    EXPECT_EQ(PlayState, PlayRangeLoop);
    EXPECT_EQ(PlayRow, 12);

    engine.calls.clear();
    // Asking for the count already in force must not interrupt the sound, so no engine call is
    // made.
    SetTrackCount(32);
    EXPECT_TRUE(engine.calls.empty());
    SetTrackCount(0);
    EXPECT_EQ(NumTracks, 1);
}

TEST_F(PlayControlTest, PlaybackStaysStoppedWhenTheOutputFailsToReopen) {
    StartPlay(PlaySong);
    engine.outputWorks = false;
    // The new count is kept even though the output does not come back; only playback is given up.
    SetTrackCount(4);
    EXPECT_EQ(NumTracks, 4);
    EXPECT_EQ(PlayState, PlayStopped);
}

// A track's effect ring comes and goes with its flag: the output reopens only when it was open.
TEST_F(PlayControlTest, TrackEffectSwitchClosesTheOutputAndReopensItOnlyWhenOpen) {
    StartPlay(PlayPatternLoop);
    engine.calls.clear();
    hooks.clear();
    SetTrackEffectEnabled(3, true);
    EXPECT_EQ(TrackEffectEnabled[3], 1);
    EXPECT_EQ(engine.calls,
              (std::vector<std::string>{"clearVoices", "closeSound", "openSound", "applyTrackMuteSolo"}));
    EXPECT_EQ(PlayState, PlayPatternLoop);
    EXPECT_TRUE(hooks.called("effectViewsChanged"));

    engine.calls.clear();
    SetTrackEffectEnabled(3, true); // no change: the output stays as it is
    // NumMixTracks is one past the last valid track index, so the call is ignored.
    SetTrackEffectEnabled(NumMixTracks, true);
    EXPECT_TRUE(engine.calls.empty());

    StopPlay();
    // StopPlay leaves the output open, so it is closed here by hand to reach the case where the
    // switch must not open it.
    engineLink().closeSound();
    engine.calls.clear();
    SetTrackEffectEnabled(3, false);
    EXPECT_EQ(TrackEffectEnabled[3], 0);
    EXPECT_EQ(engine.count("openSound"), 0);
    EXPECT_EQ(SoundEnabled, 0);
}

} // namespace
} // namespace qv2
