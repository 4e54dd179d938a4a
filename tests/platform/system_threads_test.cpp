// The real render contexts and device threads: kill and stop wait for a call in progress, stop drops what
// is pending, and no thread allocates between the calls it makes.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "allocation_count.h"
#include "platform/audio/alsa_pcm_stream.h"
#include "platform/audio/system_callback_thread.h"
#include "platform/audio/system_timer.h"

namespace qv2::audio {
namespace {

// Blocks until another thread raises the flag (with raise).
void awaitFlag(const std::atomic<bool>& flag) {
    // Returns at once if the flag is already up, so it does not matter whether raise or the wait
    // comes first.
    flag.wait(false);
}
void raise(std::atomic<bool>& flag) {
    // The store has to come before the notify: a waiter woken earlier would still see false and go
    // back to sleep.
    flag = true;
    flag.notify_all();
}

TEST(SystemTimer, KillWaitsForTheCallInProgressAndNoCallFollows) {
    std::atomic<int> calls{0};
    std::atomic<bool> inside{false}, release{false}, killed{false};
    Opened<PeriodicTimer> opened = SystemTimer::start(1, [&] {
        // The first call alone blocks. Later ones would just be counted, so a call after kill
        // would show as a count above 1.
        if (calls++ > 0) return;
        raise(inside);
        awaitFlag(release);
    });
    ASSERT_TRUE(opened);
    auto& timer = static_cast<SystemTimer&>(*opened.device);
    awaitFlag(inside);
    // kill blocks until the callback returns, and it is this thread that lets the callback go, so
    // kill needs a thread of its own.
    std::thread killer([&] {
        timer.kill();
        killed = true;
    });
    while (!timer.killRequested()) std::this_thread::yield();
    EXPECT_FALSE(killed) << "kill returned while the call was still running";
    raise(release);
    killer.join();
    EXPECT_TRUE(killed);
    EXPECT_EQ(calls, 1);
}

TEST(SystemCallbackThread, StopDropsPendingMessagesAfterTheCallInProgress) {
    // Needs no lock: the callback thread writes it, and the test reads it after stop has returned
    // and the stopper is joined.
    std::vector<std::uint32_t> handled;
    std::atomic<bool> inside{false}, release{false}, stopped{false};
    Opened<CallbackThread> opened = SystemCallbackThread::start([&](std::uint32_t i) {
        handled.push_back(i);
        raise(inside);
        awaitFlag(release);
    });
    ASSERT_TRUE(opened);
    auto& thread = static_cast<SystemCallbackThread&>(*opened.device);
    thread.bufferDone(1);
    // Messages 2 and 3 are posted once message 1 is being handled, so they are surely still
    // pending when stop is asked for.
    awaitFlag(inside);
    thread.bufferDone(2);
    thread.bufferDone(3);
    std::thread stopper([&] {
        thread.stop();
        stopped = true;
    });
    while (!thread.stopRequested()) std::this_thread::yield();
    EXPECT_FALSE(stopped);
    raise(release);
    stopper.join();
    EXPECT_EQ(handled, (std::vector<std::uint32_t>{1}));
    EXPECT_FALSE(thread.running());
}

// Allocations on the calling thread between the first and the last of `calls` calls.
struct AllocationProbe {
    std::atomic<int> calls{0};
    std::uint64_t first = 0;
    std::atomic<std::uint64_t> last{0};
    void call() {
        const std::uint64_t now = qv2::testing::threadAllocations();
        // The count rises before last is stored, so a loop that waits on calls may run ahead of
        // it. between() is therefore read after the calling thread has ended.
        if (calls++ == 0) first = now;
        last = now;
    }
    std::uint64_t between() const { return last - first; }
};

TEST(RenderContexts, CallWithoutAllocating) {
    const std::uint64_t before = qv2::testing::threadAllocations();
    // Allocates on purpose: if the counter missed this, the zeros expected below would prove
    // nothing.
    const auto counted = std::make_unique<int>(1);
    ASSERT_GT(qv2::testing::threadAllocations(), before) << "the probe must see allocations";
    AllocationProbe timerProbe, threadProbe;
    {
        Opened<PeriodicTimer> timer = SystemTimer::start(1, [&] { timerProbe.call(); });
        ASSERT_TRUE(timer);
        while (timerProbe.calls < 5) std::this_thread::yield();
    }
    Opened<CallbackThread> thread = SystemCallbackThread::start([&](std::uint32_t) { threadProbe.call(); });
    ASSERT_TRUE(thread);
    // Five messages give four gaps between calls, and an allocation in one of them makes between()
    // nonzero.
    for (std::uint32_t i = 0; i < 5; ++i) thread.device->bufferDone(i);
    while (threadProbe.calls < 5) std::this_thread::yield();
    thread.device->stop();
    EXPECT_EQ(timerProbe.between(), 0u);
    EXPECT_EQ(threadProbe.between(), 0u);
}

TEST(RenderContexts, DeviceThreadFeedsWithoutAllocating) {
    struct Source final : PcmSource {
        // Filled before the stream starts, so that feeding it allocates nothing: 4096 frames of 4
        // bytes each, two channels of two bytes. beginChunk hands out a pointer into it and caps
        // the chunk at 4096 frames to stay inside.
        std::vector<std::uint8_t> silence = std::vector<std::uint8_t>(4096 * 4, 0);
        AllocationProbe probe;
        std::uint32_t beginChunk(std::uint64_t, std::uint32_t maxFrames, std::uint64_t,
                                 const std::uint8_t*& data) override {
            probe.call();
            data = silence.data();
            return std::min<std::uint32_t>(maxFrames, 4096);
        }
        void endChunk(std::uint32_t) override {}
    } source;
    // Declared after source, so it is destroyed first and cannot outlive the buffer it reads from.
    AlsaPcmStream stream;
    if (int err = stream.open("null", PcmFormat{44100, 2, 2}); err < 0)
        GTEST_SKIP() << "ALSA's null device does not open here: " << deviceErrorText(err);
    ASSERT_EQ(stream.start(source), 0);
    while (source.probe.calls < 6) std::this_thread::yield();
    stream.stop();
    EXPECT_EQ(source.probe.between(), 0u);
    EXPECT_GT(stream.fedFrames(), 0u);
}

} // namespace
} // namespace qv2::audio
