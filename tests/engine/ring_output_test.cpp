// The refill timer over the virtual rings: the played stream is the song as an offline render gives it,
// the writer's position after each kind of period, a stall longer than the ring, failed device calls.
#include "output_fixture.h"

namespace qv2 {
namespace {

using test::NotFound;
using test::OutputTest;
using test::RenderedFrames;
using test::TestBufferBytes;
using test::TestMode;

constexpr u32 Period = 25; // ms: half a test buffer

// The first byte at which `played` from `at` differs from `expected`, or the length compared.
std::size_t FirstDifference(const std::vector<u8>& played, std::size_t at, const std::vector<u8>& expected,
                            std::size_t from) {
    const std::size_t n = std::min(played.size() - at, expected.size() - from);
    for (std::size_t i = 0; i < n; ++i)
        if (played[at + i] != expected[from + i]) return i;
    return n;
}

// A mode, and the number of buffers: with three buffers of an odd number of frames, half the ring is not
// a whole number of frames.
class StreamTest : public OutputTest, public ::testing::WithParamInterface<std::tuple<TestMode, u32>> {};

TEST_P(StreamTest, PlayedStreamIsTheOfflineRenderByteForByte) {
    MakeSong();
    const std::vector<u8> offline = Offline(44100);
    ASSERT_FALSE(AllSilent(offline, 0, 4000));
    WaveBufferCount = std::get<1>(GetParam());
    ASSERT_TRUE(Open(std::get<0>(GetParam())));
    audio.advanceMs(300); // stopped: the output plays silence
    Play(PlaySong);
    audio.advanceMs(1400);
    CloseSound();

    const std::vector<u8>& played = audio.played();
    const std::size_t start = Find(played, Slice(offline, 0, 4000));
    ASSERT_NE(start, NotFound);
    EXPECT_EQ(start % 4, 0u) << "the song starts on a whole frame: the channels are where they belong";
    EXPECT_GT(start, 300u * 176);
    EXPECT_TRUE(AllSilent(played, 0, start));
    EXPECT_EQ(FirstDifference(played, start, offline, 0), offline.size());
    EXPECT_EQ(audio.ring() == nullptr && audio.queue() == nullptr, true);
}

std::string ModeName(const ::testing::TestParamInfo<std::tuple<TestMode, u32>>& param) {
    constexpr const char* Names[] = {"WaveRing", "WaveQueue", "PlayCursor", "WriteCursor"};
    return Names[static_cast<int>(std::get<0>(param.param))] + std::to_string(std::get<1>(param.param));
}

INSTANTIATE_TEST_SUITE_P(Modes, StreamTest,
                         ::testing::Combine(::testing::Values(TestMode::WaveRing, TestMode::WaveQueue,
                                                              TestMode::PlayCursor, TestMode::WriteCursor),
                                            ::testing::Values(test::TestBufferCount, 3u)),
                         ModeName);

TEST_F(OutputTest, WaveRingStallLongerThanTheRingSkipsSilencesAndResumesTwoBuffersAhead) {
    MakeSong();
    const std::vector<u8> offline = Offline(3 * 44100);
    ASSERT_TRUE(Open(TestMode::WaveRing));
    audio.advanceMs(100);
    Play(PlaySong);
    audio.advanceMs(500);
    const u32 before = FramesPlayed.load();

    audio.stallTimers(450); // more than two rings
    audio.advanceMs(450);   // the late period comes at its end
    EXPECT_EQ(FramesPlayed.load(), before) << "the stale region is skipped, not rendered late";
    const u32 play = PlayPositionInRing();
    EXPECT_EQ(RingWritePos.load(), ((play + 2 * WaveBufferBytes) % RingBytes & ~3u));
    const u8* ring = Output().ringMemory.get();
    EXPECT_TRUE(std::all_of(ring, ring + RingBytes, [](u8 b) { return b == 0; })) << "nothing stale is left";

    const std::size_t skipped = audio.played().size();
    audio.advanceMs(600);
    CloseSound();
    const std::vector<u8>& played = audio.played();
    const std::size_t resume = Find(played, Slice(offline, u64{before} * 4, 4000), skipped);
    ASSERT_NE(resume, NotFound);
    EXPECT_TRUE(AllSilent(played, skipped, resume)) << "silence until the song resumes, no replay";
    EXPECT_GE(resume - skipped, TestBufferBytes);
    EXPECT_EQ(FirstDifference(played, resume, offline, u64{before} * 4),
              std::min(played.size() - resume, offline.size() - u64{before} * 4));
}

TEST_F(OutputTest, WaveRingFollowsThePlayPositionOrEstimatesIt) {
    ASSERT_TRUE(Open(TestMode::WaveRing));
    EXPECT_EQ(RingWritePos.load(), 0u) << "placed at the play position when the ring starts";
    audio.advanceMs(Period);
    EXPECT_EQ(RingWritePos.load(), ((PlayPositionInRing() + 2 * WaveBufferBytes) % RingBytes & ~3u));

    EstimateWavePosition = 1;
    for (int i = 0; i < 3; ++i) {
        const u32 from = RingWritePos.load();
        RenderedFrames = 0;
        audio.advanceMs(Period);
        EXPECT_EQ(RenderedFrames.load(), 1102u) << "half a buffer in whole frames, whatever the device does";
        EXPECT_EQ(RingWritePos.load(), (from + 1102 * 4) % RingBytes);
    }

    // While the timer runs it owns the writer: a placement asked for between two periods is made by the
    // timer at the next one, from the play position then, two buffers rendered from there; an estimating
    // period goes on from where the writer is.
    EstimateWavePosition = 0;
    for (const u8 estimate : {0, 1}) {
        audio.advanceMs(Period);
        const u32 before = RingWritePos.load();
        audio.advanceMs(7);
        SyncWavePosition();
        EXPECT_EQ(RingWritePos.load(), before) << int{estimate};
        EstimateWavePosition = estimate;
        RenderedFrames = 0;
        audio.advanceMs(Period - 7);
        EXPECT_EQ(RenderedFrames.load(), estimate != 0 ? 1102u : 2 * test::TestBufferFrames) << int{estimate};
        EXPECT_EQ(RingWritePos.load(), estimate != 0
                                           ? (before + 1102 * 4) % RingBytes
                                           : ((PlayPositionInRing() + 2 * WaveBufferBytes) % RingBytes & ~3u))
            << int{estimate};
    }
    EstimateWavePosition = 0;
}

TEST_F(OutputTest, PlayCursorModeStartsAtTheWriteCursorWithHalfTheRing) {
    ASSERT_TRUE(Open(TestMode::PlayCursor));
    EXPECT_EQ(RingWritePos.load(), RingBytes) << "not placed before the first period";
    audio.advanceMs(Period);
    audio::RingCursors c;
    ASSERT_EQ(Output().ring->cursors(c), 0);
    EXPECT_EQ(RingWritePos.load(), (c.write + RingBytes / 2) % RingBytes);
    EXPECT_EQ(RenderedFrames.load(), RingBytes / 2 / 4);
}

TEST_F(OutputTest, WriteCursorModeKeepsOneBufferPastTheWriteCursor) {
    ASSERT_TRUE(Open(TestMode::WriteCursor));
    audio.advanceMs(Period);
    EXPECT_EQ(RenderedFrames.load(), 0u) << "the first gap, from the ring's start, is too large";
    for (int i = 0; i < 4; ++i) {
        const u32 from = RingWritePos.load();
        RenderedFrames = 0;
        audio.advanceMs(Period);
        audio::RingCursors c;
        ASSERT_EQ(Output().ring->cursors(c), 0);
        const u32 target = ((c.write + WaveBufferBytes) & ~3u) % RingBytes;
        EXPECT_EQ(RingWritePos.load(), target);
        EXPECT_EQ(u64{RenderedFrames.load()} * 4, (target + RingBytes - from) % RingBytes);
    }
}

TEST_F(OutputTest, FailedCursorQuerySkipsThePeriodAndFailedLockStillMovesTheWriter) {
    ASSERT_TRUE(Open(TestMode::WriteCursor));
    audio.advanceMs(2 * Period);
    u32 from = RingWritePos.load();
    RenderedFrames = 0;
    audio.faults().positionFailures = 1;
    audio.advanceMs(Period);
    EXPECT_EQ(RingWritePos.load(), from);
    EXPECT_EQ(RenderedFrames.load(), 0u);

    audio.advanceMs(Period);
    from = RingWritePos.load();
    audio.faults().lockFailures = 1;
    RenderedFrames = 0;
    audio.advanceMs(Period);
    EXPECT_NE(RingWritePos.load(), from);
    EXPECT_EQ(RenderedFrames.load(), 0u);
}

} // namespace
} // namespace qv2
