// The capture device on ALSA: a thread per open device waits (with a bound, woken at stop and when a buffer
// is queued) until the hardware holds frames, reads them straight into the buffer being filled and hands each
// buffer back full. With nothing queued it leaves the frames in the hardware's buffer (at least a quarter of
// a second) until that is all but full, then drops the oldest period and counts it. Overruns (the thread ran
// late) are recovered and counted. An emulated device ("null", or a configuration that makes "default" one)
// returns at once and writes nothing: it is paced by the monotonic clock instead and its buffers are filled
// with the format's silence here.
#pragma once

#include <alsa/asoundlib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/capture_queue.h"

namespace qv2::audio {

class AlsaCaptureDevice final : public CaptureDevice {
public:
    static Opened<CaptureDevice> open(const CaptureRequest& request);

    AlsaCaptureDevice(const PcmFormat& format, CaptureSink& sink);
    ~AlsaCaptureDevice() override;
    AlsaCaptureDevice(const AlsaCaptureDevice&) = delete;
    AlsaCaptureDevice& operator=(const AlsaCaptureDevice&) = delete;

    const PcmFormat& format() const override { return format_; }
    int add(std::uint32_t index, std::uint8_t* data, std::uint32_t bytes) override;
    int start() override;
    void stop() override;
    void reset() override;
    bool capturing() const override;
    std::uint32_t queued() const override;
    int status() override { return failure_.load(std::memory_order_acquire); }
    std::uint64_t lostFrames() const override;
    std::uint64_t xruns() const override { return xruns_.load(std::memory_order_relaxed); }

private:
    int openPcm(std::string_view device);
    int configure();
    void run();
    // The hardware's frames into the queued buffers; false when the device failed.
    bool readHardware();
    // The emulated device: the frames due by the clock, as silence.
    void pace();
    // Waits for a wake (add, stop) or at most `ns`.
    void sleepFor(std::uint64_t ns);
    bool recover(int error);
    void handBack(std::uint32_t index, std::uint32_t bytes) { sink_.bufferFilled(index, bytes); }

    snd_pcm_t* pcm_ = nullptr;
    PcmFormat format_;
    CaptureSink& sink_;
    bool paced_ = false;
    std::uint32_t periodFrames_ = 0;
    std::uint32_t bufferFrames_ = 0;
    std::vector<std::uint8_t> dropped_; // a period, where the oldest frames go when nothing is queued

    // Guards the queue and the backlog; the thread holds it while it reads into a buffer, so that reset never
    // hands back a buffer still being written.
    mutable std::mutex mutex_;
    CaptureQueue queue_;
    CaptureBacklog backlog_; // the emulated device's frames
    std::uint64_t lostHardware_ = 0;
    std::condition_variable wake_;
    bool woken_ = false;

    std::atomic<bool> run_{false};
    std::thread thread_;
    std::atomic<int> failure_{0};
    std::atomic<std::uint64_t> xruns_{0};
    // Pacing of the emulated device: frames arrived = paceBase_ + frames in the time since paceOriginNs_.
    std::uint64_t paceOriginNs_ = 0;
    std::uint64_t paceBase_ = 0;
};

} // namespace qv2::audio
