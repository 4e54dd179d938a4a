// Closing the output while a render runs on another thread: CloseSound waits for it before the voices are
// cleared or any buffer is released. The closer's wait moves the simulated clock, which is how the render
// knows the closer is waiting; no real time passes.
#include <thread>

#include "output_fixture.h"

namespace qv2 {
namespace {

using test::OutputTest;
using test::TestMode;

std::atomic<int> Phase{0};
SimClock* Clock = nullptr;
std::atomic<u64> ClosingFrom{0};
std::atomic<bool> BuffersHeld{false};
std::atomic<bool> VoiceHeld{false};

// The render holds on until the closer is waiting, then looks at what it still uses.
void heldRender(s32*, u32) {
    Phase = 1;
    while (Phase.load() != 2) std::this_thread::yield();
    BuffersHeld = MasterBuffer != nullptr && WaveBufferPtrs[0] != nullptr;
    VoiceHeld = TrackVoices[0].Voices[0].Data != nullptr;
}

TEST_F(OutputTest, CloseWaitsForARenderInProgressBeforeTouchingVoicesOrBuffers) {
    MakeLoopedSample(0, 8000);
    MakeInstrument(1, 0);
    Note(0, 0, 0, 49, 1);
    ASSERT_TRUE(Open(TestMode::WaveRing));
    Play(PlaySong);
    audio.advanceMs(100);
    ASSERT_NE(val(Voice(0).Data), nullptr);

    Clock = &clock;
    PostMixHook.store(heldRender);
    std::thread render([] {
        BufferFrames.store(100);
        OutputBufferIndex = 0;
        RenderAudio();
    });
    while (Phase.load() != 1) std::this_thread::yield();

    ClosingFrom = clock.nowNs();
    std::thread closer([] { CloseSound(); });
    while (clock.nowNs() == ClosingFrom.load()) std::this_thread::yield(); // the closer waits for the render
    Phase = 2;
    render.join();
    closer.join();
    PostMixHook.store(nullptr);

    EXPECT_TRUE(BuffersHeld.load());
    EXPECT_TRUE(VoiceHeld.load());
    EXPECT_EQ(MasterBuffer, nullptr);
    EXPECT_EQ(val(Voice(0).Data), nullptr);
    EXPECT_EQ(audio.runningTimers(), 0u);
}

} // namespace
} // namespace qv2
