// What runs around the song: live notes in any play state, the re-entry and overload guards, the notice
// channel, and the voice-control routines of the user-interface thread.
#include <gtest/gtest.h>

#include "core/config_state.h"
#include "engine/mute_solo.h"
#include "engine/render_entries.h"
#include "engine/voice_control.h"
#include "engine_fixture.h"

namespace qv2 {
namespace {

class GuardTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenOutput(441); // 10 ms buffers
        SetTick(100, 2);
        MakeLoopedSample(0, 16384);
        MakeInstrument(1, 0);
    }
};

class RecordingSink : public NoticeSink {
public:
    std::vector<NoticeKind> kinds;
    void notice(const Notice& n) override { kinds.push_back(n.kind); }
};

TEST_F(GuardTest, LiveNoteSoundsAndKeysOffWhileStopped) {
    ASSERT_EQ(PlayState.load(), PlayStopped);
    PushLiveNote({0, 49, 1, 0, {}});
    EXPECT_TRUE(IsLiveNotePending(0));
    EXPECT_FALSE(IsLiveNotePending(1));
    auto out = Render16(100, 100);
    EXPECT_FALSE(IsLiveNotePending(0));
    EXPECT_EQ(out[2 * 50], 4096);
    PushLiveNote({0, NoteKeyOff, 0, 0, {}});
    out = Render16(100, 100);
    EXPECT_EQ(out[2 * 99], 0); // cut in 64 samples
    EXPECT_EQ(val(Voice(0).Data), nullptr);
    EXPECT_EQ(PlayTick.load(), 0); // nothing moves while stopped
}

// A key released within one tick of its press: both entries are taken at the same tick start, in the order
// they were played, so the note ends released; and of two notes on a track the later one sounds.
TEST_F(GuardTest, LiveNotesTakenAtOneTickSoundInTheOrderTheyWerePlayed) {
    MakeLoopedSample(1, 8192);
    MakeInstrument(2, 1);
    PushLiveNote({0, 49, 1, 0, {}});
    PushLiveNote({0, NoteKeyOff, 0, 0, {}});
    PushLiveNote({1, 49, 1, 0, {}});
    PushLiveNote({1, 49, 2, 0, {}});
    const auto out = Render16(100, 100);
    EXPECT_EQ(val(Voice(0).Data), nullptr); // cut in 64 samples: no volume envelope
    EXPECT_EQ(Voice(1).Instrument, 2);
    EXPECT_EQ(out[2 * 99], 2048); // only track 1's second note, at centre
}

// A chord from the MIDI keyboard with its key offs fits between two renders; beyond the queue's length the
// oldest entry falls off.
TEST_F(GuardTest, LiveNoteQueueKeepsTheNewestEntriesAndDropsBadTracks) {
    PushLiveNote({0, 49, 1, 0, {}});
    for (int i = 0; i < LiveNoteQueueLength; ++i) PushLiveNote({static_cast<u8>(1 + i % 16), 49, 1, 0, {}});
    EXPECT_FALSE(IsLiveNotePending(0)); // the oldest fell off
    PushLiveNote({40, 49, 1, 0, {}});   // no such track: dropped by the player
    Render16(100, 100);
    for (int t = 1; t <= 16; ++t) EXPECT_NE(val(Voice(t).Data), nullptr) << t;
    EXPECT_EQ(val(Voice(0).Data), nullptr);
}

TEST_F(GuardTest, PausedSongDoesNotFadeLiveNotes) {
    Note(0, 1, 0, 49, 1);
    Play(PlaySong);
    Render16(200, 100); // row 0 done: the look-ahead marked track 0
    ASSERT_EQ(TrackVoices[0].RowCountdown, 1);
    PlayState.store(PlayStopped); // a pause keeps the voices and the countdown
    PushLiveNote({0, 50, 1, 0, {}});
    const auto out = Render16(100, 100);
    EXPECT_EQ(out[2 * 99], 4096);
}

TEST_F(GuardTest, RenderWhileAnotherRunsStopsPlaybackAndLeavesTheBuffer) {
    Play(PlaySong);
    RenderBusy.store(1);
    const auto out = Render(10, 10);
    EXPECT_EQ(PlayState.load(), PlayStopped);
    for (u8 b : out) ASSERT_EQ(b, 0xEE);
    RecordingSink sink;
    EngineNotices().drain(sink);
    EXPECT_EQ(sink.kinds, (std::vector<NoticeKind>{NoticeKind::PlaybackStopped}));
    RenderBusy.store(0);
}

// Renders take as long as the post-mix routine says.
SimClock* RenderClock = nullptr;
u32 RenderMs = 0;
void slowRender(s32*, u32) {
    RenderClock->advanceMs(RenderMs);
}

TEST_F(GuardTest, ThreeLateRendersNetOfEarlyOnesStopPlaybackAndClearTheVoices) {
    RenderClock = &clock;
    PostMixHook.store(slowRender);
    Options[OptStopOnOverload] = 1;
    Note(0, 0, 0, 49, 1);
    Play(PlaySong);
    const u32 durations[] = {20, 0, 20, 20}; // a 10 ms buffer: late by 10, early by 10, late, late
    for (u32 ms : durations) {
        RenderMs = ms;
        Render(441, 441);
    }
    EXPECT_EQ(PlayState.load(), PlaySong);
    EXPECT_NE(val(Voice(0).Data), nullptr);
    Render(441, 441);
    EXPECT_EQ(PlayState.load(), PlayStopped);
    EXPECT_EQ(val(Voice(0).Data), nullptr);
    EXPECT_EQ(OverloadCredit.load(), 3);
    PostMixHook.store(nullptr);
}

TEST_F(GuardTest, OverloadGuardIsOffForExportsAndWithoutTheOption) {
    RenderClock = &clock;
    PostMixHook.store(slowRender);
    RenderMs = 50;
    for (const auto& [mode, option] : {std::pair{PlayExport, u8{1}}, std::pair{PlaySong, u8{0}}}) {
        Options[OptStopOnOverload] = option;
        StopPlay();
        Play(mode);
        for (int i = 0; i < 5; ++i) Render(441, 441);
        EXPECT_EQ(PlayState.load(), mode);
    }
    PostMixHook.store(nullptr);
}

TEST(NoticeChannel, DeliversInOrderAndDropsWhenFull) {
    NoticeChannel channel;
    for (u32 i = 0; i < NoticeChannel::Capacity + 3; ++i) channel.post({NoticeKind::RedrawTrack, 1, i});
    EXPECT_EQ(channel.dropped(), 3u);
    struct Sink : NoticeSink {
        std::vector<u32> tracks;
        void notice(const Notice& n) override { tracks.push_back(n.lParam); }
    } sink;
    EXPECT_EQ(channel.drain(sink), NoticeChannel::Capacity);
    EXPECT_EQ(sink.tracks.front(), 0u);
    EXPECT_EQ(sink.tracks.back(), NoticeChannel::Capacity - 1);
    EXPECT_TRUE(channel.post({NoticeKind::TempoChanged, 0, 0}));
    EXPECT_EQ(channel.drain(sink), 1u);
}

TEST_F(GuardTest, MutingAnInstrumentOrATrackSilencesItsVoicesAtOnce) {
    Note(0, 0, 0, 49, 1);
    Note(0, 0, 1, 49, 1);
    Play(PlaySong);
    Render16(100, 100);
    ASSERT_NE(val(Voice(0).Data), nullptr);
    TrackSettings[MasterTrack].Solo = 1;
    TrackSettings[1].Solo = 1;
    ApplyTrackMuteSolo();
    EXPECT_EQ(TrackAudible[0], 0);
    EXPECT_EQ(val(Voice(0).Data), nullptr);
    EXPECT_NE(val(Voice(1).Data), nullptr);
    EXPECT_TRUE(hooks.called("trackHeadersChanged"));
    InstrumentPlayFlags[1].On = 0;
    ApplyInstrumentMuteSolo();
    EXPECT_EQ(val(Voice(1).Data), nullptr);
    EXPECT_EQ(InstrumentAudible[1], 0);
}

TEST_F(GuardTest, StopVoicesFindsTheSamplesVoices) {
    MakeLoopedSample(PreviewSample, 100);
    PushLiveNote({2, PreviewNote, 0, 0, {}});
    PushLiveNote({1, 49, 1, 0, {}});
    Render16(10, 10);
    ASSERT_NE(val(Voice(1).Data), nullptr);
    ASSERT_NE(val(Voice(2, PreviewVoice).Data), nullptr);
    StopVoices(0, 1, false); // another sample: nothing
    EXPECT_NE(val(Voice(1).Data), nullptr);
    StopVoices(0, 0, false);
    EXPECT_EQ(val(Voice(1).Data), nullptr);
    EXPECT_EQ(Voice(1).Instrument, 0);
    EXPECT_NE(val(Voice(2, PreviewVoice).Data), nullptr);
    StopVoices(0, PreviewSample, false);
    EXPECT_EQ(val(Voice(2, PreviewVoice).Data), nullptr);
}

TEST_F(GuardTest, StopPlayClearsTheVoicesThroughTheEngineLink) {
    Note(0, 0, 0, 49, 1);
    Play(PlaySong);
    Render16(10, 10);
    StopPlay();
    EXPECT_EQ(val(Voice(0).Data), nullptr);
    EXPECT_EQ(Voice(0).Instrument, 0);
}

} // namespace
} // namespace qv2
