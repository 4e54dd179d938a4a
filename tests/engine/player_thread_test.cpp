// The wave output in callback-thread mode: every buffer the device hands back is rendered and queued
// again, a buffer handed back before sound is enabled is queued again silent, and closing while the
// Player waits renders nothing more.
#include "output_fixture.h"

namespace qv2 {
namespace {

using test::OutputTest;
using test::RenderedFrames;
using test::TestBufferCount;
using test::TestBufferFrames;
using test::TestMode;

TEST_F(OutputTest, PlayerRendersEachReturnedBufferAndQueuesItAgain) {
    MakeSong();
    ASSERT_TRUE(Open(TestMode::WaveQueue));
    EXPECT_NE(PlayerThreadId.load(), 0u);
    Play(PlaySong);
    for (int i = 0; i < 20; ++i) {
        audio.advanceMs(37);
        EXPECT_EQ(audio.queue()->queued(), TestBufferCount) << i;
    }
    // Every buffer the device has taken whole came back and was rendered once more.
    EXPECT_EQ(RenderedFrames.load(), audio.played().size() / test::TestBufferBytes * TestBufferFrames);
    EXPECT_EQ(audio.queue()->starvedFrames(), 0u);
}

TEST_F(OutputTest, BufferReturnedBeforeSoundIsEnabledIsQueuedAgainSilent) {
    MakeSong();
    ASSERT_TRUE(Open(TestMode::WaveQueue));
    Play(PlaySong);
    audio.advanceMs(300);
    SoundEnabled.store(0); // as between queueing the buffers and enabling sound
    RenderedFrames = 0;
    audio.advanceMs(400);
    EXPECT_EQ(RenderedFrames.load(), 0u);
    EXPECT_EQ(audio.queue()->queued(), TestBufferCount) << "no buffer is lost";
    const std::vector<u8>& played = audio.played();
    EXPECT_TRUE(AllSilent(played, played.size() - TestBufferCount * test::TestBufferBytes, played.size()));

    SoundEnabled.store(1);
    audio.advanceMs(100);
    EXPECT_EQ(RenderedFrames.load(), 2 * TestBufferFrames);
}

TEST_F(OutputTest, ClosingWhileThePlayerWaitsRendersNothing) {
    audio.setAutoPump(false);
    ASSERT_TRUE(Open(TestMode::WaveQueue));
    audio.advanceMs(60);
    ASSERT_EQ(audio.pendingMessages(), 1u) << "a buffer is back and waits for the Player";
    RenderedFrames = 0;
    CloseSound();
    EXPECT_EQ(RenderedFrames.load(), 0u);
    EXPECT_FALSE(audio.pumpOne());
    EXPECT_EQ(audio.runningThreads(), 0u);
    EXPECT_EQ(audio.openDevices(), 0u);
    EXPECT_EQ(PlayerThreadId.load(), 0u);
}

} // namespace
} // namespace qv2
