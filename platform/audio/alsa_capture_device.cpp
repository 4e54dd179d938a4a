/*
 * Opens and configures a capture stream, then moves its frames on a thread into the buffers queued
 * by add, handing each one to the sink once full. The run loop takes one of two paths,
 * readHardware for real devices and pace for an emulated one, chosen when the device is opened.
 * The mutex covers the queue, the backlog and the wake flag, while the run flag and the failure
 * code are atomics. A failure is never cleared, so a device that has failed cannot be started
 * again.
 */
#include "platform/audio/alsa_capture_device.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

#include "platform/alsa_support.h"
#include "platform/audio/alsa_pcm_stream.h"
#include "platform/audio/frame_time.h"

namespace qv2::audio {

namespace {

// The thread looks at its run flag at least this often, whatever the hardware does.
constexpr int WaitBoundMs = 50;
// Hardware periods of about 10 ms.
constexpr std::uint32_t PeriodsPerSecond = 100;
constexpr std::uint32_t MinPeriodFrames = 32;

struct HwParamsFree {
    void operator()(snd_pcm_hw_params_t* p) const { snd_pcm_hw_params_free(p); }
};
struct SwParamsFree {
    void operator()(snd_pcm_sw_params_t* p) const { snd_pcm_sw_params_free(p); }
};

} // namespace

// Errors come back as a null device with a negative code. The sink is kept by reference, so it has
// to outlive the device.
Opened<CaptureDevice> AlsaCaptureDevice::open(const CaptureRequest& request) {
    if (!isValidCaptureFormat(request.format) || request.sink == nullptr) return {nullptr, -EINVAL};
    auto device = std::make_unique<AlsaCaptureDevice>(request.format, *request.sink);
    if (int err = device->openPcm(request.device); err < 0) return {nullptr, err};
    return {std::move(device), 0};
}

AlsaCaptureDevice::AlsaCaptureDevice(const PcmFormat& format, CaptureSink& sink)
    : format_(format), sink_(sink), backlog_(captureHoldFrames(format.rate)) {}

AlsaCaptureDevice::~AlsaCaptureDevice() {
    stop();
    if (pcm_ != nullptr) snd_pcm_close(pcm_);
}

int AlsaCaptureDevice::openPcm(std::string_view device) {
    quietAlsaLibrary();
    const std::string name = alsaPcmName(device);
    int err = snd_pcm_open(&pcm_, name.c_str(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK);
    if (err < 0) {
        pcm_ = nullptr;
        return err;
    }
    err = configure();
    if (err < 0) return err; // the destructor closes
    paced_ = snd_pcm_type(pcm_) == SND_PCM_TYPE_NULL;
    dropped_.assign(std::size_t{periodFrames_} * format_.blockAlign(), 0);
    return 0;
}

int AlsaCaptureDevice::configure() {
    snd_pcm_hw_params_t* rawHw = nullptr;
    if (int err = snd_pcm_hw_params_malloc(&rawHw); err < 0) return err;
    const std::unique_ptr<snd_pcm_hw_params_t, HwParamsFree> hw(rawHw);
    // A hundredth of a second, but at least 32 frames: 44100 Hz asks for 441, while a rate under
    // 3200 Hz would fall below the floor and gets 32.
    snd_pcm_uframes_t period = std::max(format_.rate / PeriodsPerSecond, MinPeriodFrames);
    snd_pcm_uframes_t hold = captureHoldFrames(format_.rate);
    snd_pcm_uframes_t buffer = std::max(hold, 4 * period);
    const snd_pcm_format_t sampleFormat =
        format_.bytesPerSample == 1 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    int err = snd_pcm_hw_params_any(pcm_, hw.get());
    // With conversion allowed, a plug device can accept the exact rate asked for below even if the
    // hardware runs at another.
    if (err >= 0) err = snd_pcm_hw_params_set_rate_resample(pcm_, hw.get(), 1);
    if (err >= 0) err = snd_pcm_hw_params_set_access(pcm_, hw.get(), SND_PCM_ACCESS_RW_INTERLEAVED);
    if (err >= 0) err = snd_pcm_hw_params_set_format(pcm_, hw.get(), sampleFormat);
    if (err >= 0) err = snd_pcm_hw_params_set_channels(pcm_, hw.get(), format_.channels);
    if (err >= 0) err = snd_pcm_hw_params_set_rate(pcm_, hw.get(), format_.rate, 0);
    if (err >= 0) err = snd_pcm_hw_params_set_period_size_near(pcm_, hw.get(), &period, nullptr);
    // At least the hold; a device that cannot hold as much keeps what it can.
    if (err >= 0 && snd_pcm_hw_params_set_buffer_size_min(pcm_, hw.get(), &hold) < 0) hold = 0;
    if (err >= 0) err = snd_pcm_hw_params_set_buffer_size_near(pcm_, hw.get(), &buffer);
    if (err >= 0) err = snd_pcm_hw_params(pcm_, hw.get());
    if (err >= 0) err = snd_pcm_hw_params_get_period_size(hw.get(), &period, nullptr);
    if (err >= 0) err = snd_pcm_hw_params_get_buffer_size(hw.get(), &buffer);
    if (err < 0) return err;
    // A period of at least 1 keeps the discarding branch of readHardware advancing: reading 0
    // frames would never lower avail.
    periodFrames_ = static_cast<std::uint32_t>(std::max<snd_pcm_uframes_t>(period, 1));
    bufferFrames_ = static_cast<std::uint32_t>(std::max(buffer, period));

    snd_pcm_sw_params_t* rawSw = nullptr;
    if (err = snd_pcm_sw_params_malloc(&rawSw); err < 0) return err;
    const std::unique_ptr<snd_pcm_sw_params_t, SwParamsFree> sw(rawSw);
    err = snd_pcm_sw_params_current(pcm_, sw.get());
    // snd_pcm_wait then wakes the thread for a whole period rather than for single frames.
    if (err >= 0) err = snd_pcm_sw_params_set_avail_min(pcm_, sw.get(), period);
    if (err >= 0) err = snd_pcm_sw_params(pcm_, sw.get());
    return err < 0 ? err : 0;
}

// The memory is filled in place by the thread, so it must stay valid until the buffer comes back
// through the sink. A rejected buffer wakes nobody.
int AlsaCaptureDevice::add(std::uint32_t index, std::uint8_t* data, std::uint32_t bytes) {
    {
        std::lock_guard lock(mutex_);
        if (int err = queue_.add(format_, {index, data, bytes}); err < 0) return err;
        // Stays set until a sleep consumes it, so a buffer added while the thread is busy still
        // cuts its next sleep short.
        woken_ = true;
    }
    wake_.notify_all();
    return 0;
}

bool AlsaCaptureDevice::capturing() const {
    return run_.load(std::memory_order_acquire) && failure_.load(std::memory_order_acquire) == 0;
}

std::uint32_t AlsaCaptureDevice::queued() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

std::uint64_t AlsaCaptureDevice::lostFrames() const {
    std::lock_guard lock(mutex_);
    // Only one part can grow: lostHardware_ on a real device, the backlog on an emulated one.
    return lostHardware_ + backlog_.lost();
}

int AlsaCaptureDevice::start() {
    if (int err = failure_.load(std::memory_order_acquire); err < 0) return err;
    // The thread object stays joinable until stop, so a second start changes nothing.
    if (thread_.joinable()) return 0;
    if (int err = snd_pcm_prepare(pcm_); err < 0) return err;
    if (!paced_) {
        if (int err = snd_pcm_start(pcm_); err < 0) return err;
    }
    paceOriginNs_ = monotonicNs();
    // Set before the thread exists, since run would otherwise see false and leave at once.
    run_.store(true, std::memory_order_release);
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error& e) {
        run_.store(false);
        snd_pcm_drop(pcm_);
        return threadStartError(e);
    }
    return 0;
}

void AlsaCaptureDevice::stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // Changed under the mutex so that the thread cannot test the flag, miss the notify and
        // then sleep out its full wait.
        run_.store(false, std::memory_order_release);
    }
    wake_.notify_all();
    thread_.join();
    snd_pcm_drop(pcm_);
    if (!paced_) return;
    std::lock_guard lock(mutex_);
    // Nothing arrives while stopped: a later start resumes from what had arrived.
    paceBase_ += framesIn(monotonicNs() - paceOriginNs_, format_.rate);
    backlog_.arrive(paceBase_);
}

void AlsaCaptureDevice::reset() {
    stop();
    std::lock_guard lock(mutex_);
    queue_.drain([this](std::uint32_t index, std::uint32_t bytes) { handBack(index, bytes); });
}

void AlsaCaptureDevice::sleepFor(std::uint64_t ns) {
    std::unique_lock lock(mutex_);
    const auto wait = std::min<std::chrono::nanoseconds>(std::chrono::nanoseconds(ns),
                                                         std::chrono::milliseconds(WaitBoundMs));
    wake_.wait_for(lock, wait, [this] { return woken_ || !run_.load(std::memory_order_acquire); });
    woken_ = false;
}

// Returns true when capture runs again. snd_pcm_recover leaves the stream prepared after an
// overrun, and a capture stream gathers no frames until it is started, hence the explicit start.
bool AlsaCaptureDevice::recover(int error) {
    if (error == -EPIPE || error == -ESTRPIPE) xruns_.fetch_add(1, std::memory_order_relaxed);
    int err = snd_pcm_recover(pcm_, error, 1);
    if (err >= 0 && snd_pcm_state(pcm_) != SND_PCM_STATE_RUNNING) err = snd_pcm_start(pcm_);
    if (err < 0) {
        failure_.store(err, std::memory_order_release);
        return false;
    }
    return true;
}

bool AlsaCaptureDevice::readHardware() {
    snd_pcm_sframes_t avail = snd_pcm_avail_update(pcm_);
    if (avail < 0) return recover(static_cast<int>(avail));
    const std::uint32_t align = format_.blockAlign();
    bool nothingQueued = false;
    {
        std::lock_guard lock(mutex_);
        while (avail > 0) {
            std::uint32_t room = 0;
            std::uint8_t* out = queue_.room(room);
            std::uint32_t frames = 0;
            if (out != nullptr) {
                frames = static_cast<std::uint32_t>(std::min<snd_pcm_sframes_t>(avail, room / align));
            } else if (static_cast<std::uint64_t>(avail) + periodFrames_ > bufferFrames_) {
                // Nothing queued and the hardware nearly full: the oldest period goes.
                out = dropped_.data();
                frames = static_cast<std::uint32_t>(std::min<snd_pcm_sframes_t>(avail, periodFrames_));
            } else {
                nothingQueued = true;
                break;
            }
            const snd_pcm_sframes_t got = snd_pcm_readi(pcm_, out, frames);
            if (got == -EAGAIN) break;
            if (got < 0) return recover(static_cast<int>(got));
            avail -= got;
            if (out == dropped_.data()) {
                lostHardware_ += static_cast<std::uint64_t>(got);
            } else if (CaptureQueue::Entry full;
                       queue_.filled(static_cast<std::uint32_t>(got) * align, full)) {
                // The sink is called with mutex_ held here; calling add or queued from
                // bufferFilled would deadlock.
                handBack(full.index, full.bytes);
            }
        }
    }
    if (nothingQueued) {
        // Until a buffer is queued, or the hardware is about to be full.
        const std::uint64_t held = static_cast<std::uint64_t>(avail) + periodFrames_;
        const std::uint64_t spare = bufferFrames_ - std::min<std::uint64_t>(bufferFrames_, held);
        // snd_pcm_wait would return at once when a period is already waiting, and the thread would
        // spin. With a buffer of 12000 frames, a period of 480 and 11000 held, spare is 520; after
        // 521 more frames 11521 + 480 exceeds 12000 and a period is dropped.
        sleepFor(nsFor(spare + 1, format_.rate));
        return true;
    }
    const int err = snd_pcm_wait(pcm_, WaitBoundMs);
    // A timeout returns 0 and counts as success; the run loop then comes round and tests its flag.
    return err >= 0 || recover(err);
}

void AlsaCaptureDevice::pace() {
    {
        std::lock_guard lock(mutex_);
        // arrive takes a running total, not an increment: with paceBase_ 1000 at 48000 Hz, 25 ms
        // after the start it is 1000 + 1200 = 2200.
        backlog_.arrive(paceBase_ + framesIn(monotonicNs() - paceOriginNs_, format_.rate));
        deliverBacklog(
            queue_, backlog_, format_.blockAlign(),
            [this](std::uint64_t, std::uint32_t frames, std::uint8_t* out) {
                std::memset(out, silenceByte(format_), std::size_t{frames} * format_.blockAlign());
            },
            [this](std::uint32_t index, std::uint32_t bytes) { handBack(index, bytes); });
    }
    sleepFor(nsFor(periodFrames_, format_.rate));
}

void AlsaCaptureDevice::run() {
    // The result of readHardware can be ignored, because recover stores a failure in failure_,
    // which this condition tests.
    while (run_.load(std::memory_order_acquire) && failure_.load(std::memory_order_acquire) == 0) {
        if (paced_)
            pace();
        else
            readHardware();
    }
}

} // namespace qv2::audio
