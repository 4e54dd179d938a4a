// The capture contract of capture_device.h, run against both back-ends: the virtual one in simulated time
// with an injected signal, and ALSA on its "null" device (real time; skipped where it does not open), whose
// buffers come back holding the format's silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/audio/alsa_audio.h"
#include "platform/audio/output_list.h"
#include "platform/audio/virtual_audio.h"

namespace qv2::audio {
namespace {

// Runs one set of typed tests over two capture environments, then tests that need simulated time
// or injected faults, then a device list test that opens no device. An environment supplies a
// back-end, a device name, the byte expected in each frame and two ways to let time pass, and the
// fixture forwards to it, so the shared test bodies never mention a clock. Buffers queued with
// add() come back through bufferFilled() into a FilledLog, which the tests poll. The log is a
// fixture member and the device a local of the test body, so the sink outlives the device that
// calls it.
constexpr PcmFormat Mono8{8000, 1, 1};
// In Mono8 a frame is one byte and a millisecond is 8 frames, so one such buffer takes 128 ms. The
// waiting times in the tests below are chosen against that figure.
constexpr std::uint32_t BufferFrames = 1024;

// Buffers handed back, from whichever thread hands them.
struct FilledLog final : CaptureSink {
    // Guards entries, because a back-end may report from its own thread while the test thread
    // polls.
    std::mutex mutex;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries; // index, bytes
    void bufferFilled(std::uint32_t index, std::uint32_t bytes) override {
        std::lock_guard lock(mutex);
        entries.emplace_back(index, bytes);
    }
    // Returns a copy made under the lock, so a test can compare the whole list while more entries
    // may still arrive.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> get() {
        std::lock_guard lock(mutex);
        return entries;
    }
    std::size_t size() { return get().size(); }
};

// The virtual input hears a ramp: every byte of frame f is f mod 251.
std::uint8_t rampByte(std::uint64_t frame) {
    // 251 does not divide the buffer size, so each buffer starts at a different value: with 1024
    // frames the second begins at 1024 mod 251 = 20 and the third at 40. A swapped, skipped or
    // repeated buffer therefore shows in its bytes.
    return static_cast<std::uint8_t>(frame % 251);
}

struct VirtualCapture {
    // Declared before audio, which is constructed with it; the member order matters.
    SimClock clock;
    VirtualAudio audio{clock};
    VirtualCapture() {
        audio.setCaptureSignal(
            [](std::uint64_t first, std::uint32_t frames, const PcmFormat& f, std::uint8_t* out) {
                // All bytes of a frame get the same value, whatever the channel count or sample
                // size, so expected() needs only the frame number.
                for (std::uint32_t i = 0; i < frames; ++i)
                    std::fill_n(out + std::size_t{i} * f.blockAlign(), f.blockAlign(), rampByte(first + i));
            });
    }
    AudioBackend& backend() { return audio; }
    static std::string device() { return "default"; }
    static std::string whyUnavailable() { return {}; }
    // The byte expected in frame `frame` since capture began.
    static std::uint8_t expected(std::uint64_t frame, const PcmFormat&) { return rampByte(frame); }
    template <class Pred>
    bool waitFor(Pred pred, std::uint32_t ms) {
        // Steps one millisecond at a time, so simulated time stops as soon as the condition holds
        // and does not run on into the next buffer. The check after the loop covers a condition
        // met by the very last step.
        for (std::uint32_t i = 0; i < ms && !pred(); ++i) audio.advanceMs(1);
        return pred();
    }
    void pass(std::uint32_t ms) { audio.advanceMs(ms); }
};

// Runs on real time: waiting polls with short sleeps, and the data is checked against the format's
// silence, since there is no signal to follow.
struct AlsaNullCapture {
    AlsaAudio audio;
    AudioBackend& backend() { return audio; }
    static std::string device() { return "null"; }
    static std::string whyUnavailable() {
        AlsaAudio probe;
        FilledLog sink;
        // Opening the device for real is the test of availability. The probe device is destroyed
        // before the sink and the back-end, in reverse order of declaration.
        Opened<CaptureDevice> c = probe.openCapture({"null", Mono8, &sink});
        if (c) return {};
        return "ALSA's null capture device does not open here: " + deviceErrorText(c.error);
    }
    static std::uint8_t expected(std::uint64_t, const PcmFormat& f) { return silenceByte(f); }
    template <class Pred>
    bool waitFor(Pred pred, std::uint32_t ms) {
        // The limit is far longer than the nominal time, for example 4 s for 200 ms, to allow for
        // a busy machine. Only a failing wait uses it up, because the loop leaves as soon as the
        // condition holds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms * 10 + 2000);
        while (!pred()) {
            // Asks once more after the deadline, so a condition that came true during the last
            // sleep still counts.
            if (std::chrono::steady_clock::now() > deadline) return pred();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void pass(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

template <class Backend>
class CaptureContract : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running. The check is made anew before each
        // test.
        if (const std::string why = Backend::whyUnavailable(); !why.empty()) GTEST_SKIP() << why;
    }
    std::unique_ptr<CaptureDevice> open(const PcmFormat& format = Mono8) {
        Opened<CaptureDevice> c = env_.backend().openCapture({Backend::device(), format, &log_});
        // EXPECT and not ASSERT, because ASSERT can only be used in functions returning void. The
        // caller has to check the pointer itself before using it.
        EXPECT_TRUE(c) << deviceErrorText(c.error);
        return std::move(c.device);
    }
    template <class Pred>
    bool waitFor(Pred pred, std::uint32_t ms) {
        return env_.waitFor(pred, ms);
    }
    // Lets the whole time pass and then asks once, so it suits conditions that cannot undo
    // themselves, such as the length of a log that only grows.
    template <class Pred>
    bool stillAfter(Pred pred, std::uint32_t ms) {
        env_.pass(ms);
        return pred();
    }

    Backend env_;
    FilledLog log_;
};

using Backends = ::testing::Types<VirtualCapture, AlsaNullCapture>;
class BackendNames {
public:
    template <class T>
    static std::string GetName(int) {
        // Every type other than VirtualCapture is called "AlsaNull", so a further back-end needs a
        // case of its own here.
        return std::is_same_v<T, VirtualCapture> ? "Virtual" : "AlsaNull";
    }
};
TYPED_TEST_SUITE(CaptureContract, Backends, BackendNames);

TYPED_TEST(CaptureContract, ListsInputsUnderShortUniqueNamesNullLast) {
    const std::vector<DeviceInfo> list = this->env_.backend().inputDevices();
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list.front().name, "default");
    EXPECT_EQ(list.back().name, "null");
    EXPECT_TRUE(list.back().emulated);
    std::set<std::string> seen;
    for (const DeviceInfo& d : list) {
        EXPECT_LE(d.name.size(), MaxDeviceName) << d.name;
        EXPECT_FALSE(d.description.empty()) << d.name;
        EXPECT_TRUE(seen.insert(d.name).second) << "twice: " << d.name;
        EXPECT_EQ(d.emulated, d.name == "null") << d.name;
    }
}

TYPED_TEST(CaptureContract, RefusesBadFormatsAndBuffers) {
    // Each format breaks one rule: four bytes a sample, three channels, a rate just under 5000, a
    // rate just over 384000. The other two values of each are ones the tests open elsewhere.
    for (const PcmFormat& bad :
         {PcmFormat{8000, 1, 4}, PcmFormat{8000, 3, 2}, PcmFormat{4999, 1, 1}, PcmFormat{384001, 2, 2}}) {
        EXPECT_EQ(this->env_.backend().openCapture({TypeParam::device(), bad, &this->log_}).error, -EINVAL)
            << bad.rate << " " << int{bad.channels} << " " << int{bad.bytesPerSample};
    }
    EXPECT_EQ(this->env_.backend().openCapture({TypeParam::device(), Mono8, nullptr}).error, -EINVAL);

    auto c = this->open(PcmFormat{8000, 2, 2});
    ASSERT_TRUE(c);
    // A frame of this format is 4 bytes, so this is room for 65 one-frame buffers: 64 fill the
    // queue and the last must be refused. The device is never started, so nothing drains the queue
    // meanwhile.
    std::vector<std::uint8_t> memory(65 * 4);
    EXPECT_EQ(c->add(0, nullptr, 4), -EINVAL);
    EXPECT_EQ(c->add(0, memory.data(), 0), -EINVAL);
    EXPECT_EQ(c->add(0, memory.data(), 6), -EINVAL) << "a frame and a half";
    for (std::uint32_t i = 0; i < 64; ++i) ASSERT_EQ(c->add(i, &memory[i * 4], 4), 0);
    EXPECT_EQ(c->add(64, &memory[64 * 4], 4), -ENOSPC);
    EXPECT_EQ(c->queued(), 64u);
}

TYPED_TEST(CaptureContract, HandsBuffersBackFullInOrder) {
    for (const PcmFormat& format : {PcmFormat{8000, 1, 1}, PcmFormat{11025, 2, 2}}) {
        // Changed without the lock, as the device of the previous round was destroyed at the end
        // of that round.
        this->log_.entries.clear();
        auto c = this->open(format);
        ASSERT_TRUE(c);
        const std::uint32_t bytes = BufferFrames * format.blockAlign();
        std::vector<std::uint8_t> memory(3 * bytes, 0x11);
        // Indexes start at 7 to show that the caller's own number comes back, not a position in
        // the queue.
        for (std::uint32_t i = 0; i < 3; ++i) ASSERT_EQ(c->add(7 + i, &memory[i * bytes], bytes), 0);
        EXPECT_FALSE(this->stillAfter([&] { return this->log_.size() > 0; }, 20)) << "nothing before start";
        ASSERT_EQ(c->start(), 0);
        EXPECT_TRUE(c->capturing());
        // Three buffers at 8000 Hz last 384 ms and at 11025 Hz 278 ms; the 50 ms are slack.
        ASSERT_TRUE(this->waitFor([&] { return this->log_.size() == 3; },
                                  3 * BufferFrames * 1000 / format.rate + 50));
        using Entry = std::pair<std::uint32_t, std::uint32_t>;
        EXPECT_EQ(this->log_.get(), (std::vector<Entry>{{7, bytes}, {8, bytes}, {9, bytes}}));
        for (std::uint32_t i = 0; i < memory.size(); ++i) {
            // Frames count on across the three buffers from the moment of start(), so a gap at a
            // buffer boundary or sound from the 20 ms before the start would fail here. In 16-bit
            // stereo, bytes 4 to 7 belong to frame 1.
            ASSERT_EQ(memory[i], TypeParam::expected(i / format.blockAlign(), format)) << "byte " << i;
        }
        EXPECT_EQ(c->queued(), 0u);
        EXPECT_EQ(c->status(), 0);
    }
}

TYPED_TEST(CaptureContract, StopHaltsAndStartResumes) {
    auto c = this->open();
    ASSERT_TRUE(c);
    std::vector<std::uint8_t> memory(3 * BufferFrames);
    for (std::uint32_t i = 0; i < 3; ++i) ASSERT_EQ(c->add(i, &memory[i * BufferFrames], BufferFrames), 0);
    ASSERT_EQ(c->start(), 0);
    // At least one, not exactly one, since on real time a second buffer may arrive before the poll
    // notices the first.
    ASSERT_TRUE(this->waitFor([&] { return this->log_.size() >= 1; }, 200));
    c->stop();
    EXPECT_FALSE(c->capturing());
    const std::size_t atStop = this->log_.size();
    // At most two buffers, 256 ms of sound, are still queued, so a device that kept running would
    // have handed them back within these 400 ms.
    EXPECT_TRUE(this->stillAfter([&] { return this->log_.size() == atStop; }, 400));
    // A partly filled buffer stays queued across the stop: with one handed back, two remain.
    EXPECT_EQ(c->queued(), 3u - atStop) << "stopping hands nothing back";
    ASSERT_EQ(c->start(), 0);
    EXPECT_TRUE(this->waitFor([&] { return this->log_.size() == 3; }, 400));
}

TYPED_TEST(CaptureContract, ResetHandsBackEveryBufferInOrderAndTouchesNoneAfter) {
    auto c = this->open();
    ASSERT_TRUE(c);
    const std::uint32_t second = Mono8.bytesPerSecond();
    // Each buffer holds a whole second, so after 100 ms only the first is partly filled, with
    // about 800 of its 8000 bytes.
    std::vector<std::uint8_t> memory(3 * second, 0x11);
    for (std::uint32_t i = 0; i < 3; ++i) ASSERT_EQ(c->add(i, &memory[i * second], second), 0);
    ASSERT_EQ(c->start(), 0);
    // Used only to let time pass; the result does not matter.
    this->stillAfter([] { return true; }, 100);
    c->reset();
    EXPECT_FALSE(c->capturing());
    EXPECT_EQ(c->queued(), 0u);
    const auto entries = this->log_.get();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].first, 0u);
    EXPECT_GT(entries[0].second, 0u) << "the buffer being filled comes back with its bytes";
    EXPECT_LT(entries[0].second, second);
    EXPECT_EQ(entries[1], std::make_pair(1u, 0u));
    EXPECT_EQ(entries[2], std::make_pair(2u, 0u));
    // Taken after reset() has returned. From then on the memory belongs to the caller again, and a
    // late write would make the two differ.
    const std::vector<std::uint8_t> after = memory;
    EXPECT_TRUE(this->stillAfter([&] { return memory == after && this->log_.size() == 3; }, 50));
}

TYPED_TEST(CaptureContract, FramesBeyondTheDeviceBufferAreLostAndCaptureGoesOn) {
    auto c = this->open();
    ASSERT_TRUE(c);
    ASSERT_EQ(c->start(), 0);
    // With no buffer queued the device can hold only so many frames. Going past that is counted,
    // but it is not an error: status() stays 0 and the next buffer is filled as usual.
    ASSERT_TRUE(this->waitFor([&] { return c->lostFrames() > 0; }, 600)) << "nothing queued for 0.6 s";
    std::vector<std::uint8_t> memory(BufferFrames);
    ASSERT_EQ(c->add(1, memory.data(), BufferFrames), 0);
    EXPECT_TRUE(this->waitFor([&] { return this->log_.size() == 1; }, 200));
    EXPECT_EQ(c->status(), 0);
}

TYPED_TEST(CaptureContract, DestructionHandsNothingBack) {
    auto c = this->open();
    ASSERT_TRUE(c);
    std::vector<std::uint8_t> memory(4 * BufferFrames);
    for (std::uint32_t i = 0; i < 4; ++i) ASSERT_EQ(c->add(i, &memory[i * BufferFrames], BufferFrames), 0);
    ASSERT_EQ(c->start(), 0);
    ASSERT_TRUE(this->waitFor([&] { return this->log_.size() >= 1; }, 200));
    // This is the reset of the unique_ptr, which destroys the device. The device's own c->reset()
    // would hand every buffer back.
    c.reset();
    const std::size_t atClose = this->log_.size();
    // Four buffers need 512 ms, so some are still queued when the device goes.
    EXPECT_LT(atClose, 4u);
    EXPECT_TRUE(this->stillAfter([&] { return this->log_.size() == atClose; }, 300));
}

// ---- The virtual back-end's own means ----

class VirtualCaptureTest : public ::testing::Test {
protected:
    SimClock clock_;
    VirtualAudio audio_{clock_};
    FilledLog log_;
};

TEST_F(VirtualCaptureTest, CountsFramesLostPastTheHoldExactly) {
    Opened<CaptureDevice> c = audio_.openCapture({"default", Mono8, &log_});
    ASSERT_TRUE(c);
    ASSERT_EQ(c.device->start(), 0);
    audio_.advanceMs(400); // 3200 frames, 2000 held
    EXPECT_EQ(c.device->lostFrames(), 1200u);
    std::vector<std::uint8_t> memory(2000);
    // No time is advanced between this call and the check below, so add() itself must fill and
    // hand back the buffer from the held frames.
    ASSERT_EQ(c.device->add(0, memory.data(), 2000), 0);
    EXPECT_EQ(log_.size(), 1u) << "the held frames fill a buffer at once";
}

TEST_F(VirtualCaptureTest, StalledDeviceHandsNothingOnThenCatchesUp) {
    Opened<CaptureDevice> c = audio_.openCapture({"default", Mono8, &log_});
    ASSERT_TRUE(c);
    std::vector<std::uint8_t> memory(8 * 800);
    for (std::uint32_t i = 0; i < 8; ++i) ASSERT_EQ(c.device->add(i, &memory[i * 800], 800), 0);
    ASSERT_EQ(c.device->start(), 0);
    audio_.stallDevices(300);
    audio_.advanceMs(299);
    EXPECT_EQ(log_.size(), 0u);
    audio_.advanceMs(2);
    // When the stall ends at 300 ms, 2400 frames have come in: 2000 are held and 400 lost. Two
    // buffers take 1600 of them, and the remaining 400 plus the last millisecond's 8 do not fill a
    // third.
    EXPECT_EQ(log_.size(), 2u) << "2000 held frames, 2 buffers of 800";
    EXPECT_EQ(c.device->lostFrames(), 400u);
}

TEST_F(VirtualCaptureTest, DeviceGoneEndsCaptureWithItsError) {
    audio_.faults().captureGoneAfterFrames = 1500;
    Opened<CaptureDevice> c = audio_.openCapture({"default", Mono8, &log_});
    ASSERT_TRUE(c);
    std::vector<std::uint8_t> memory(4 * BufferFrames);
    for (std::uint32_t i = 0; i < 4; ++i)
        ASSERT_EQ(c.device->add(i, &memory[i * BufferFrames], BufferFrames), 0);
    ASSERT_EQ(c.device->start(), 0);
    audio_.advanceMs(1000);
    EXPECT_EQ(c.device->status(), -ENODEV);
    EXPECT_FALSE(c.device->capturing());
    // Of the 1500 frames before the device goes, 1024 fill the first buffer. The other 476 stay in
    // the second, which is not handed back, and a new start() repeats the error.
    EXPECT_EQ(log_.size(), 1u);
    EXPECT_EQ(c.device->start(), -ENODEV);
}

TEST_F(VirtualCaptureTest, OpenFailuresAndUnknownNames) {
    // The injected failure is used up by the first attempt, so the second fails by its name and
    // the third succeeds. All three count as attempts.
    audio_.faults().openFailures = 1;
    EXPECT_EQ(audio_.openCapture({"default", Mono8, &log_}).error, -EBUSY);
    EXPECT_EQ(audio_.openCapture({"nothing", Mono8, &log_}).error, -ENOENT);
    EXPECT_TRUE(audio_.openCapture({"default", Mono8, &log_}));
    EXPECT_EQ(audio_.openAttempts(), 3u);
}

TEST(CaptureLists, InputListTakesInputHintsAndCaptureDevices) {
    const std::vector<PcmHint> hints = {
        {"pulse", "PulseAudio", ""},
        {"jack", "JACK", "Output"},
        {"pipewire", "PipeWire", "Input"},
        {"null", "Discard all samples (playback) or generate zero samples (capture)", ""}};
    const std::vector<CardPcm> cards = {{"PCH", "HDA Intel PCH", 0, "ALC892 Analog"}};
    const std::vector<DeviceInfo> in = assembleDeviceList(hints, cards, StreamDirection::Input);
    std::vector<std::string> names;
    for (const DeviceInfo& d : in) names.push_back(d.name);
    // A hint without a direction serves both ways, so "pulse" is listed here and in the output
    // list, while "jack" is for output only. "pipewire" comes before "pulse" although the hints
    // name them the other way round.
    EXPECT_EQ(names, (std::vector<std::string>{"default", "pipewire", "pulse", "hw:CARD=PCH,DEV=0", "null"}));
    EXPECT_EQ(in.front().description, "Default input");
    EXPECT_EQ(in[3].description, "HDA Intel PCH: ALC892 Analog");
    EXPECT_TRUE(in.back().emulated);
    const std::vector<DeviceInfo> out = assembleOutputList(hints, cards);
    EXPECT_EQ(out[1].name, "pulse");
    EXPECT_EQ(out[2].name, "jack");
}

} // namespace
} // namespace qv2::audio
