// What the virtual back-end adds for tests: exact simulated timing, the record of what was heard,
// stalls and injected faults, and message delivery under the test's control.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/audio/virtual_audio.h"

namespace qv2::audio {
namespace {

constexpr PcmFormat Cd{44100, 2, 2};
constexpr std::uint32_t Period = 441;      // the virtual hardware's default period: 10 ms
constexpr std::uint32_t Held = 3 * Period; // and what it holds ahead of the play cursor
constexpr std::uint32_t BufferFrames = 441;
constexpr std::uint32_t BufferBytes = BufferFrames * 4;

// A frame whose two samples carry `n` (mod 65536): a stream of them shows gaps and repeats.
void putCounter(std::uint8_t* frame, std::uint32_t n) {
    const auto v = static_cast<std::uint16_t>(n);
    std::memcpy(frame, &v, 2);
    std::memcpy(frame + 2, &v, 2);
}
std::uint16_t counterAt(const std::vector<std::uint8_t>& stream, std::size_t frame) {
    std::uint16_t v = 0;
    std::memcpy(&v, &stream[frame * 4], 2);
    return v;
}
// The first frame from `from` on where the counter does not go up by one, or the frame count.
std::size_t firstBreak(const std::vector<std::uint8_t>& stream, std::size_t from) {
    const std::size_t frames = stream.size() / 4;
    for (std::size_t f = from + 1; f < frames; ++f) {
        if (counterAt(stream, f) != static_cast<std::uint16_t>(counterAt(stream, f - 1) + 1)) return f;
    }
    return frames;
}

class VirtualAudioTest : public ::testing::Test {
protected:
    std::unique_ptr<RingDevice> openRing(std::uint32_t bytes) {
        Opened<RingDevice> r = audio.openRing({"default", Cd, bytes});
        EXPECT_TRUE(r);
        return std::move(r.device);
    }

    SimClock clock;
    VirtualAudio audio{clock};
};

TEST_F(VirtualAudioTest, RingIsHeardAsItStoodWhenTheHardwareTookIt) {
    auto ring = openRing(4 * BufferBytes);
    for (std::uint32_t f = 0; f < 4 * BufferFrames; ++f) putCounter(ring->memory() + f * 4, f);
    ASSERT_EQ(ring->start(), 0);
    EXPECT_EQ(audio.played().size(), Held * 4u) << "the hardware is filled at the start";

    audio.advanceMs(25); // 1102 frames heard; fed in whole periods up to 3 periods ahead: 2205
    RingCursors c;
    ASSERT_EQ(ring->cursors(c), 0);
    EXPECT_EQ(c.play, 1102u * 4);
    EXPECT_EQ(c.write, (2205u % (4 * BufferFrames)) * 4);
    std::uint64_t heard = 0;
    ASSERT_EQ(ring->position(heard), 0);
    EXPECT_EQ(heard, 1102u * 4);
    ASSERT_EQ(audio.played().size(), 2205u * 4);
    for (std::size_t f = 0; f < 2205; ++f)
        ASSERT_EQ(counterAt(audio.played(), f), f % (4 * BufferFrames)) << f;

    // What is written from the write cursor on is what comes next; the committed part stays as it was.
    std::memset(ring->memory(), 0xAB, 4 * BufferBytes);
    clock.sleepMs(10); // a sleep on the clock moves the devices too, at the next look
    ASSERT_EQ(ring->position(heard), 0);
    EXPECT_EQ(heard, 1543u * 4);
    ASSERT_EQ(audio.played().size(), (2205u + Period) * 4);
    EXPECT_EQ(audio.played()[2205 * 4], 0xAB);
    EXPECT_EQ(audio.played().back(), 0xAB);
}

TEST_F(VirtualAudioTest, TimerFiresAtItsMomentsAndAStallGivesOneLateCall) {
    std::vector<std::uint64_t> at;
    Opened<PeriodicTimer> timer = audio.startTimer(10, [&] { at.push_back(clock.nowNs() / 1000000); });
    ASSERT_TRUE(timer);
    audio.advanceMs(35);
    EXPECT_EQ(at, (std::vector<std::uint64_t>{10, 20, 30}));
    at.clear();
    audio.stallTimers(27); // 35..62: the periods due at 40, 50 and 60 are missed
    audio.advanceMs(50);
    EXPECT_EQ(at, (std::vector<std::uint64_t>{62, 70, 80}));
    EXPECT_EQ(audio.runningTimers(), 1u);
    timer.device.reset();
    EXPECT_EQ(audio.runningTimers(), 0u);
}

TEST_F(VirtualAudioTest, DeviceStallHoldsThePositionAndCountsAnUnderrun) {
    auto ring = openRing(4 * BufferBytes);
    ASSERT_EQ(ring->start(), 0);
    audio.advanceMs(10);
    audio.stallDevices(30);
    audio.advanceMs(30);
    std::uint64_t heard = 0;
    ASSERT_EQ(ring->position(heard), 0);
    EXPECT_EQ(heard, 441u * 4);
    EXPECT_EQ(ring->xruns(), 1u);
    audio.advanceMs(10);
    ASSERT_EQ(ring->position(heard), 0);
    EXPECT_EQ(heard, 882u * 4);
}

TEST_F(VirtualAudioTest, EachFaultFailsAsManyCallsAsAskedThenClears) {
    auto ring = openRing(4 * BufferBytes);
    std::uint64_t heard = 0;
    RingCursors cursors;
    RingPieces pieces;
    struct Case {
        const char* what;
        int VirtualAudio::Faults::*counter;
        std::function<int()> call;
    };
    const Case cases[] = {
        {"open", &VirtualAudio::Faults::openFailures,
         [&] {
             return audio.openRing({"default", Cd, BufferBytes}).error;
         }},
        {"start", &VirtualAudio::Faults::startFailures, [&] { return ring->start(); }},
        {"lock", &VirtualAudio::Faults::lockFailures, [&] { return ring->lock(0, 4, pieces); }},
        {"position", &VirtualAudio::Faults::positionFailures, [&] { return ring->position(heard); }},
        {"cursors", &VirtualAudio::Faults::positionFailures, [&] { return ring->cursors(cursors); }},
        {"status", &VirtualAudio::Faults::statusFailures, [&] { return ring->status(); }},
        {"timer", &VirtualAudio::Faults::timerFailures, [&] { return audio.startTimer(5, [] {}).error; }},
        {"thread", &VirtualAudio::Faults::threadFailures,
         [&] { return audio.startCallbackThread([](std::uint32_t) {}).error; }},
    };
    audio.faults().error = -EIO;
    for (const Case& c : cases) {
        audio.faults().*c.counter = 2;
        EXPECT_EQ(c.call(), -EIO) << c.what;
        EXPECT_EQ(c.call(), -EIO) << c.what;
        EXPECT_EQ(c.call(), 0) << c.what;
    }
    EXPECT_EQ(audio.openDevices(), 1u);
    EXPECT_EQ(audio.runningTimers(), 0u);
}

TEST_F(VirtualAudioTest, QueuePlaysBuffersBackToBackAndSilenceWhenStarved) {
    struct Sink final : BufferDoneSink {
        std::vector<std::uint32_t> done;
        void bufferDone(std::uint32_t i) override { done.push_back(i); }
    } sink;
    const PcmFormat u8Mono{8000, 1, 1};
    Opened<QueueDevice> queue = audio.openQueue({"default", u8Mono, &sink});
    ASSERT_TRUE(queue);
    const std::vector<std::uint8_t> a(100, 1), b(60, 2);
    audio.faults().writeFailures = 1;
    EXPECT_EQ(queue.device->write(0, a.data(), 100), -EBUSY);
    EXPECT_TRUE(audio.played().empty()) << "nothing plays before the first buffer";
    ASSERT_EQ(queue.device->write(0, a.data(), 100), 0);
    ASSERT_EQ(queue.device->write(1, b.data(), 60), 0);
    audio.advanceMs(100); // 800 frames heard; silence keeps the hardware one 80-frame period ahead
    EXPECT_EQ(sink.done, (std::vector<std::uint32_t>{0, 1}));
    const std::vector<std::uint8_t>& played = audio.played();
    ASSERT_EQ(played.size(), 800u + 80u);
    EXPECT_EQ(std::vector<std::uint8_t>(played.begin(), played.begin() + 100), a);
    EXPECT_EQ(std::vector<std::uint8_t>(played.begin() + 100, played.begin() + 160), b);
    EXPECT_EQ(played[160], 0x80) << "unsigned 8-bit silence";
    EXPECT_EQ(queue.device->starvedFrames(), 880u - 160u);
}

// The callback thread renders each returned buffer and queues it again, as the output's render thread
// does: the stream is seamless, and closing while messages wait renders nothing more.
TEST_F(VirtualAudioTest, RenderThreadOverTheQueueKeepsTheStreamSeamless) {
    std::vector<std::uint8_t> buffers(4 * BufferBytes, 0);
    std::uint32_t next = 1;
    std::unique_ptr<QueueDevice> queue;
    Opened<CallbackThread> thread = audio.startCallbackThread([&](std::uint32_t i) {
        std::uint8_t* buffer = &buffers[i * BufferBytes];
        for (std::uint32_t f = 0; f < BufferFrames; ++f) putCounter(buffer + f * 4, next++);
        ASSERT_EQ(queue->write(i, buffer, BufferBytes), 0);
    });
    ASSERT_TRUE(thread);
    Opened<QueueDevice> opened = audio.openQueue({"default", Cd, thread.device.get()});
    ASSERT_TRUE(opened);
    queue = std::move(opened.device);
    for (std::uint32_t i = 0; i < 4; ++i)
        ASSERT_EQ(queue->write(i, &buffers[i * BufferBytes], BufferBytes), 0);

    audio.advanceMs(1000);
    EXPECT_EQ(queue->starvedFrames(), 0u);
    const std::size_t firstRendered = 4 * BufferFrames; // the four zeroed buffers play first
    EXPECT_EQ(counterAt(audio.played(), firstRendered), 1);
    EXPECT_EQ(firstBreak(audio.played(), firstRendered), audio.played().size() / 4);

    audio.setAutoPump(false);
    audio.advanceMs(25);
    ASSERT_GT(audio.pendingMessages(), 0u);
    const std::uint32_t rendered = next;
    thread.device->stop();
    EXPECT_FALSE(audio.pumpOne());
    EXPECT_EQ(next, rendered);
    EXPECT_EQ(audio.runningThreads(), 0u);
}

// A refill timer writing ahead of the write cursor, as the ring's render context does: what is heard is
// seamless, because the device commits only what lies behind the write cursor.
TEST_F(VirtualAudioTest, RefillAheadOfTheWriteCursorKeepsTheRingSeamless) {
    constexpr std::uint32_t RingBytes = 16 * BufferBytes;
    constexpr std::uint32_t Lead = 4 * BufferBytes; // more than the hardware commits at the start
    auto ring = openRing(RingBytes);
    std::uint32_t writePos = RingBytes; // not placed yet
    std::uint32_t next = 1;
    Opened<PeriodicTimer> timer = audio.startTimer(5, [&] {
        RingCursors c;
        ASSERT_EQ(ring->cursors(c), 0);
        if (writePos >= RingBytes) writePos = c.write;
        const std::uint32_t target = (c.write + Lead) % RingBytes;
        const std::uint32_t bytes = (target + RingBytes - writePos) % RingBytes;
        RingPieces p;
        ASSERT_EQ(ring->lock(writePos, bytes, p), 0);
        for (std::uint32_t o = 0; o < p.firstBytes; o += 4) putCounter(p.first + o, next++);
        for (std::uint32_t o = 0; o < p.secondBytes; o += 4) putCounter(p.second + o, next++);
        ring->unlock(p);
        writePos = target;
    });
    ASSERT_TRUE(timer);
    audio.advanceMs(5); // the first refill runs before the ring plays
    ASSERT_EQ(ring->start(), 0);
    audio.advanceMs(2000);
    EXPECT_EQ(counterAt(audio.played(), 0), 1);
    EXPECT_EQ(firstBreak(audio.played(), 0), audio.played().size() / 4);
    EXPECT_GT(audio.played().size(), 2u * Cd.bytesPerSecond() - 4 * BufferBytes);
}

TEST_F(VirtualAudioTest, PrimaryRingHasTheDevicesOwnSize) {
    audio.setPrimaryRingBytes(16384);
    Opened<RingDevice> primary = audio.openRing({"default", Cd, 0, true});
    ASSERT_TRUE(primary);
    EXPECT_EQ(primary.device->ringBytes(), 16384u);
    audio.setPrimaryRingBytes(16383);
    EXPECT_EQ(audio.openRing({"default", Cd, 0, true}).error, -EINVAL) << "not whole frames";
}

TEST_F(VirtualAudioTest, ListsWhatItIsGivenAndOpensOnlyThat) {
    audio.setDevices({{"default", "", false}, {"null", "", true}});
    audio.setRingDevicesOffered(false);
    EXPECT_EQ(audio.outputDevices().size(), 2u);
    EXPECT_FALSE(audio.ringDevicesOffered());
    EXPECT_EQ(audio.openRing({"hw:CARD=Virtual,DEV=0", Cd, BufferBytes}).error, -ENOENT);
    EXPECT_EQ(audio.openAttempts(), 1u);
    EXPECT_EQ(audio.openDevices(), 0u);
}

} // namespace
} // namespace qv2::audio
