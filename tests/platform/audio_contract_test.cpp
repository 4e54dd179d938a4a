// The device contract of audio_device.h, run against every back-end: the virtual one in simulated time,
// and ALSA on its "null" device (short real-time runs; skipped where libasound cannot open it).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/audio/alsa_audio.h"
#include "platform/audio/virtual_audio.h"

namespace qv2::audio {
namespace {

// Runs one set of typed tests against two back-ends, so that both keep the same promises for
// rings, queues, timers and callback threads. Each back-end struct offers the same few members,
// and the fixture forwards to them: waitFor() lets time pass until a condition holds, pass() just
// lets it go by. The virtual back-end advances a simulated clock, while the ALSA one sleeps in
// real time and is skipped when its device does not open. Handlers may run on another thread, so
// they record into a locked DoneLog or an atomic.
constexpr PcmFormat Cd{44100, 2, 2};
// A frame is 2 channels of 2 bytes, so 10 ms is 441 frames of 4 bytes, or 1764 bytes.
constexpr std::uint32_t BufferBytes = 1764; // 10 ms of Cd
constexpr std::uint32_t RingOfFour = 4 * BufferBytes;

// The clock is declared before the audio that is built on it, so it is also destroyed after it.
struct VirtualBackend {
    SimClock clock;
    VirtualAudio audio{clock};

    AudioBackend& backend() { return audio; }
    static std::string device() { return "default"; }
    static std::string whyUnavailable() { return {}; }
    // Lets up to `ms` of device time pass until pred holds.
    template <class Pred>
    bool waitFor(Pred pred, std::uint32_t ms) {
        // Time moves 1 ms at a time and pred is tried before each step, so the wait ends at the
        // first millisecond where it holds.
        for (std::uint32_t i = 0; i < ms && !pred(); ++i) audio.advanceMs(1);
        return pred();
    }
    // Lets `ms` of device time pass.
    void pass(std::uint32_t ms) { audio.advanceMs(ms); }
};

struct AlsaNullBackend {
    AlsaAudio audio;

    AudioBackend& backend() { return audio; }
    static std::string device() { return "null"; }
    // Opens the same kind of ring as the tests do, and closes it on return. An empty string means
    // the device can be used.
    static std::string whyUnavailable() {
        AlsaAudio probe;
        Opened<RingDevice> ring = probe.openRing({"null", Cd, RingOfFour});
        if (ring) return {};
        return "ALSA's null device does not open here: " + deviceErrorText(ring.error);
    }
    // Real time: a generous bound, since a loaded machine may run the device thread late.
    template <class Pred>
    bool waitFor(Pred pred, std::uint32_t ms) {
        // A wait of 100 ms becomes 100 * 10 + 2000, that is 3 seconds; only a failing test takes
        // that long.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms * 10 + 2000);
        while (!pred()) {
            // The condition gets one last try after the deadline, in case it came true during the
            // final sleep.
            if (std::chrono::steady_clock::now() > deadline) return pred();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void pass(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

template <class Backend>
class AudioContract : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp() keeps the test body from running, so the tests themselves need no
        // check for a missing device.
        if (const std::string why = Backend::whyUnavailable(); !why.empty()) GTEST_SKIP() << why;
    }
    AudioBackend& backend() { return env_.backend(); }
    std::string device() { return Backend::device(); }
    template <class Pred>
    bool waitFor(Pred pred, std::uint32_t ms) {
        return env_.waitFor(pred, ms);
    }
    // Whether pred still holds after `ms` of device time.
    template <class Pred>
    bool stillAfter(Pred pred, std::uint32_t ms) {
        env_.pass(ms);
        return pred();
    }
    // A failed open gives back a null pointer after a non-fatal failure, so callers must assert on
    // the result before using it.
    std::unique_ptr<RingDevice> openRing(std::uint32_t bytes = RingOfFour) {
        Opened<RingDevice> r = backend().openRing({device(), Cd, bytes});
        EXPECT_TRUE(r) << deviceErrorText(r.error);
        return std::move(r.device);
    }
    std::uint64_t position(RingDevice& ring) {
        std::uint64_t bytes = 0;
        EXPECT_EQ(ring.position(bytes), 0);
        return bytes;
    }

    // One back-end per test. As a fixture member it outlives the rings, queues and timers that are
    // locals of the test body.
    Backend env_;
};

// Indexes handed back, recorded from whichever thread hands them.
struct DoneLog {
    std::mutex mutex;
    std::vector<std::uint32_t> indexes;
    void add(std::uint32_t i) {
        std::lock_guard lock(mutex);
        indexes.push_back(i);
    }
    // Returns a copy, so callers can compare it without holding the lock while more indexes
    // arrive.
    std::vector<std::uint32_t> get() {
        std::lock_guard lock(mutex);
        return indexes;
    }
    // Takes no lock of its own: get() already does, and std::mutex must not be locked twice by one
    // thread.
    std::size_t size() { return get().size(); }
};

using Backends = ::testing::Types<VirtualBackend, AlsaNullBackend>;
class BackendNames {
public:
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, VirtualBackend> ? "Virtual" : "AlsaNull";
    }
};
TYPED_TEST_SUITE(AudioContract, Backends, BackendNames);

TYPED_TEST(AudioContract, ListsDevicesUnderShortUniqueNames) {
    const std::vector<DeviceInfo> list = this->backend().outputDevices();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().name, "default");
    EXPECT_FALSE(list.front().emulated);
    std::set<std::string> seen;
    for (const DeviceInfo& d : list) {
        EXPECT_FALSE(d.name.empty());
        EXPECT_LE(d.name.size(), MaxDeviceName) << d.name;
        EXPECT_TRUE(seen.insert(d.name).second) << "twice: " << d.name;
        // The "null" device must be marked as emulated and no other device may be.
        EXPECT_EQ(d.emulated, d.name == "null") << d.name;
    }
    EXPECT_TRUE(seen.count("null"));
}

TYPED_TEST(AudioContract, RingOpensSilentAndStill) {
    auto ring = this->openRing();
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->ringBytes(), RingOfFour);
    EXPECT_TRUE(
        std::all_of(ring->memory(), ring->memory() + RingOfFour, [](std::uint8_t b) { return b == 0; }));
    EXPECT_FALSE(ring->playing());
    EXPECT_EQ(this->position(*ring), 0u);
    // The cursors start at 1 so that reading 0 proves the call filled them in.
    RingCursors c{1, 1};
    EXPECT_EQ(ring->cursors(c), 0);
    EXPECT_EQ(c.play, 0u);
    EXPECT_EQ(c.write, 0u);
    EXPECT_EQ(ring->status(), 0);

    // Samples of one byte are unsigned, so silence is the middle value 0x80 and not 0.
    Opened<RingDevice> u8 = this->backend().openRing({this->device(), PcmFormat{22050, 1, 1}, 1000});
    ASSERT_TRUE(u8) << deviceErrorText(u8.error);
    EXPECT_TRUE(std::all_of(u8.device->memory(), u8.device->memory() + 1000,
                            [](std::uint8_t b) { return b == 0x80; }));
}

TYPED_TEST(AudioContract, RingPlaysTheCallersMemoryAsItIs) {
    // The memory is filled with 7, which is not silence, so the check below shows that opening did
    // not clear the caller's buffer.
    std::vector<std::uint8_t> mine(RingOfFour, 7);
    Opened<RingDevice> ring = this->backend().openRing({this->device(), Cd, RingOfFour, false, mine.data()});
    ASSERT_TRUE(ring) << deviceErrorText(ring.error);
    EXPECT_EQ(ring.device->memory(), mine.data());
    EXPECT_EQ(mine, std::vector<std::uint8_t>(RingOfFour, 7));
    ASSERT_EQ(ring.device->start(), 0);
    EXPECT_TRUE(this->waitFor([&] { return this->position(*ring.device) > RingOfFour; }, 100));
    ring.device.reset(); // closed before the memory goes
}

TYPED_TEST(AudioContract, RingRefusesWhatCannotPlay) {
    struct Case {
        const char* what;
        RingRequest request;
    };
    const std::string dev = this->device();
    const Case cases[] = {
        {"empty ring", {dev, Cd, 0}},
        {"ring not whole frames", {dev, Cd, RingOfFour - 2}},
        {"3-byte samples", {dev, PcmFormat{44100, 2, 3}, RingOfFour}},
        {"three channels", {dev, PcmFormat{44100, 3, 2}, RingOfFour}},
        {"rate below 5000 Hz", {dev, PcmFormat{4000, 2, 2}, RingOfFour}},
        {"unknown device", {"no-such-device", Cd, RingOfFour}},
    };
    // The bad formats use 6-byte frames, and 7056 is a multiple of 6, so they are refused for the
    // format and not for the size. The ring of 7054 bytes is the one that breaks a 4-byte frame.
    for (const Case& c : cases) {
        Opened<RingDevice> r = this->backend().openRing(c.request);
        EXPECT_FALSE(r) << c.what;
        EXPECT_LT(r.error, 0) << c.what;
    }
    // A primary request has its own error code, so callers can tell it from a device that failed.
    Opened<RingDevice> primary = this->backend().openRing({dev, Cd, 0, true});
    EXPECT_FALSE(primary);
    EXPECT_EQ(primary.error, PrimaryRefused);
}

TYPED_TEST(AudioContract, RingPlaysInALoopWithThePlayCursorBehindTheWriteCursor) {
    constexpr std::uint32_t Ring = 20 * BufferBytes; // 200 ms
    auto ring = this->openRing(Ring);
    ASSERT_TRUE(ring);
    ASSERT_EQ(ring->start(), 0);
    EXPECT_TRUE(ring->playing());
    std::uint64_t last = 0;
    bool monotonic = true;
    ASSERT_TRUE(this->waitFor(
        [&] {
            // The position counts all bytes played and does not wrap at the end of the ring, so it
            // may never go down between two polls.
            const std::uint64_t p = this->position(*ring);
            monotonic = monotonic && p >= last;
            last = p;
            return p > Ring + BufferBytes; // around the ring
        },
        300));
    EXPECT_TRUE(monotonic);
    RingCursors c;
    ASSERT_EQ(ring->cursors(c), 0);
    EXPECT_LT(c.play, Ring);
    EXPECT_LT(c.write, Ring);
    EXPECT_EQ(c.play % Cd.blockAlign(), 0u);
    EXPECT_EQ(c.write % Cd.blockAlign(), 0u);
    // Adding Ring first keeps the unsigned difference right when the write cursor has wrapped:
    // with play at 35000 and write at 1000 in a ring of 35280, the lead is 1280.
    const std::uint32_t lead = (c.write + Ring - c.play) % Ring;
    EXPECT_LE(lead, 8 * BufferBytes) << "the device commits a few tens of milliseconds, no more";
    EXPECT_EQ(ring->status(), 0);
}

TYPED_TEST(AudioContract, RingStopHoldsThePositionAndStartResumesFromIt) {
    auto ring = this->openRing();
    ASSERT_TRUE(ring);
    ASSERT_EQ(ring->start(), 0);
    ASSERT_TRUE(this->waitFor([&] { return this->position(*ring) > BufferBytes; }, 100));
    ring->stop();
    EXPECT_FALSE(ring->playing());
    // Read after stop(), since the device may still advance until then.
    const std::uint64_t held = this->position(*ring);
    EXPECT_TRUE(this->stillAfter([&] { return this->position(*ring) == held; }, 30));
    RingCursors c;
    ASSERT_EQ(ring->cursors(c), 0);
    EXPECT_EQ(c.write, c.play) << "nothing stays committed while stopped";
    // The play cursor is the running position folded into the ring: a held position of 9000 would
    // give 9000 - 7056 = 1944.
    EXPECT_EQ(c.play, held % RingOfFour);

    ASSERT_EQ(ring->start(), 0);
    EXPECT_TRUE(this->waitFor([&] { return this->position(*ring) > held + BufferBytes; }, 100));
}

TYPED_TEST(AudioContract, RingLockGivesTheRegionInOneOrTwoPieces) {
    auto ring = this->openRing();
    ASSERT_TRUE(ring);
    struct Case {
        std::uint32_t offset, bytes, first, second;
    };
    const Case cases[] = {
        {0, RingOfFour, RingOfFour, 0},
        {100, 400, 400, 0},
        {RingOfFour - 400, 1000, 400, 600},
        {RingOfFour - 4, RingOfFour, 4, RingOfFour - 4},
    };
    // In the third case the region starts 400 bytes before the end, so 1000 bytes split into 400
    // there and 600 from the start of the memory. Without a wrap the second piece is null and
    // empty.
    for (const Case& c : cases) {
        RingPieces p;
        ASSERT_EQ(ring->lock(c.offset, c.bytes, p), 0) << c.offset;
        EXPECT_EQ(p.first, ring->memory() + c.offset);
        EXPECT_EQ(p.firstBytes, c.first);
        EXPECT_EQ(p.second, c.second ? ring->memory() : nullptr);
        EXPECT_EQ(p.secondBytes, c.second);
        ring->unlock(p);
    }
    RingPieces p;
    // An offset equal to the ring size is already outside, and a region may be as long as the ring
    // but no longer.
    EXPECT_EQ(ring->lock(RingOfFour, 4, p), -EINVAL);
    EXPECT_EQ(ring->lock(0, RingOfFour + 4, p), -EINVAL);
}

TYPED_TEST(AudioContract, QueueHandsBuffersBackInOrderThenPlaysSilence) {
    DoneLog log;
    Opened<CallbackThread> thread = this->backend().startCallbackThread([&](std::uint32_t i) { log.add(i); });
    ASSERT_TRUE(thread) << deviceErrorText(thread.error);
    EXPECT_NE(thread.device->threadId(), 0u);
    Opened<QueueDevice> queue = this->backend().openQueue({this->device(), Cd, thread.device.get()});
    ASSERT_TRUE(queue) << deviceErrorText(queue.error);

    std::vector<std::uint8_t> buffers(3 * BufferBytes, 0);
    // Indexes start at 5 to show that the caller's own numbers come back, not a count kept by the
    // queue.
    for (std::uint32_t i = 0; i < 3; ++i)
        ASSERT_EQ(queue.device->write(5 + i, &buffers[i * BufferBytes], BufferBytes), 0);
    ASSERT_TRUE(this->waitFor([&] { return log.size() == 3; }, 200));
    EXPECT_EQ(log.get(), (std::vector<std::uint32_t>{5, 6, 7}));
    EXPECT_EQ(queue.device->queued(), 0u);
    // With nothing left to play the device keeps running and counts the frames it had to fill
    // itself.
    EXPECT_TRUE(this->waitFor([&] { return queue.device->starvedFrames() > 0; }, 100));
    std::uint64_t heard = 0;
    EXPECT_EQ(queue.device->position(heard), 0);
    // The queue was opened on this callback thread, so it is closed before the thread stops.
    queue.device.reset();
    thread.device->stop();
    EXPECT_FALSE(thread.device->running());
}

TYPED_TEST(AudioContract, QueueResetHandsBackEveryQueuedBuffer) {
    DoneLog log;
    Opened<CallbackThread> thread = this->backend().startCallbackThread([&](std::uint32_t i) { log.add(i); });
    ASSERT_TRUE(thread);
    Opened<QueueDevice> queue = this->backend().openQueue({this->device(), Cd, thread.device.get()});
    ASSERT_TRUE(queue);
    QueueDevice& q = *queue.device;

    // Each buffer lasts a full second, so all three are still waiting when reset() is called.
    const std::vector<std::uint8_t> second(Cd.bytesPerSecond(), 0);
    EXPECT_EQ(q.write(0, nullptr, 4), -EINVAL);
    EXPECT_EQ(q.write(0, second.data(), 0), -EINVAL);
    // Six bytes are one and a half frames. Like the null and empty buffers above, this is refused
    // and leaves nothing queued.
    EXPECT_EQ(q.write(0, second.data(), 6), -EINVAL);
    EXPECT_EQ(q.queued(), 0u);
    for (std::uint32_t i = 0; i < 3; ++i) ASSERT_EQ(q.write(i, second.data(), Cd.bytesPerSecond()), 0);
    EXPECT_EQ(q.queued(), 3u);
    q.reset();
    EXPECT_EQ(q.queued(), 0u);
    // The queue is empty at once, but the indexes come back through the callback thread, so the
    // log has to be waited for.
    ASSERT_TRUE(this->waitFor([&] { return log.size() == 3; }, 50));
    EXPECT_EQ(log.get(), (std::vector<std::uint32_t>{0, 1, 2}));
}

TYPED_TEST(AudioContract, TimerFiresEveryPeriodUntilKilled) {
    std::atomic<int> calls{0};
    // A period of zero is refused.
    EXPECT_EQ(this->backend().startTimer(0, [] {}).error, -EINVAL);
    Opened<PeriodicTimer> timer = this->backend().startTimer(5, [&] { ++calls; });
    ASSERT_TRUE(timer) << deviceErrorText(timer.error);
    EXPECT_EQ(timer.device->periodMs(), 5u);
    ASSERT_TRUE(this->waitFor([&] { return calls >= 3; }, 50));
    timer.device->kill();
    // Read only once kill() has returned: no call may come after that, and the 20 ms that follow
    // would hold four periods.
    const int after = calls;
    EXPECT_TRUE(this->stillAfter([&] { return calls == after; }, 20));
}

TYPED_TEST(AudioContract, CallbackThreadRunsTheHandlerInPostedOrderUntilStopped) {
    DoneLog log;
    Opened<CallbackThread> thread = this->backend().startCallbackThread([&](std::uint32_t i) { log.add(i); });
    ASSERT_TRUE(thread);
    // Posted out of numeric order, so a handler that ran them sorted would fail the check.
    for (std::uint32_t i : {3u, 1u, 2u}) thread.device->bufferDone(i);
    ASSERT_TRUE(this->waitFor([&] { return log.size() == 3; }, 20));
    EXPECT_EQ(log.get(), (std::vector<std::uint32_t>{3, 1, 2}));
    thread.device->stop();
    // Posting to a stopped thread is allowed, but the handler must not run for it, so the log
    // stays at three.
    thread.device->bufferDone(9);
    EXPECT_TRUE(this->stillAfter([&] { return log.size() == 3; }, 10));
    EXPECT_FALSE(thread.device->running());
}

} // namespace
} // namespace qv2::audio
