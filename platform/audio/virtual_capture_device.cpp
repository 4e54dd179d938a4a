/*
 * Simulates recording without a thread: frames arrive only when a call reaches sync(), which works
 * out the total arrived, tells the backlog and lets it fill queued buffers. Both add() and
 * status() go through it, so the caller's calls set the pace. stop() folds the current run into
 * arrivedBeforeStart_, which keeps frame numbers continuous over restarts.
 */
#include "platform/audio/virtual_capture_device.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/frame_time.h"

namespace qv2::audio {

VirtualCaptureDevice::VirtualCaptureDevice(VirtualAudio& audio, const PcmFormat& format, CaptureSink& sink,
                                           bool emulated, std::uint64_t goneAfterFrames)
    : audio_(audio), format_(format), sink_(sink), emulated_(emulated), goneAfter_(goneAfterFrames),
      backlog_(captureHoldFrames(format.rate)) {}

std::uint64_t VirtualCaptureDevice::arrivedBy(std::uint64_t nowNs) const {
    // With 1000 frames from earlier runs, 10 ms at 48000 Hz makes 1480; a goneAfter_ of 1200 holds
    // it at 1200, and zero sets no limit.
    const std::uint64_t arrived = arrivedBeforeStart_ + framesIn(nowNs - startNs_, format_.rate);
    return goneAfter_ != 0 ? std::min(arrived, goneAfter_) : arrived;
}

bool VirtualCaptureDevice::stalledAt(std::uint64_t nowNs) const {
    const Intervals& stalls = audio_.deviceStalls();
    return std::any_of(stalls.begin(), stalls.end(),
                       [&](const auto& s) { return nowNs >= s.first && nowNs < s.second; });
}

void VirtualCaptureDevice::produce(std::uint64_t firstFrame, std::uint32_t frames, std::uint8_t* out) const {
    const CaptureSignal& signal = audio_.captureSignal();
    if (emulated_ || !signal)
        std::memset(out, silenceByte(format_), std::size_t{frames} * format_.blockAlign());
    else
        signal(firstFrame, frames, format_, out);
}

void VirtualCaptureDevice::sync() {
    if (!capturing_) return;
    const std::uint64_t now = audio_.nowNs();
    const std::uint64_t arrived = arrivedBy(now);
    // Arrival is counted even during a stall; only the delivery below waits.
    backlog_.arrive(arrived);
    if (!stalledAt(now)) {
        deliverBacklog(
            queue_, backlog_, format_.blockAlign(),
            [this](std::uint64_t first, std::uint32_t frames, std::uint8_t* out) {
                produce(first, frames, out);
            },
            [this](std::uint32_t index, std::uint32_t bytes) { sink_.bufferFilled(index, bytes); });
    }
    // Checked after delivery, so the last frames can still reach queued buffers. From here start()
    // keeps returning the error.
    if (goneAfter_ != 0 && arrived >= goneAfter_) {
        capturing_ = false;
        status_ = -ENODEV;
    }
}

int VirtualCaptureDevice::add(std::uint32_t index, std::uint8_t* data, std::uint32_t bytes) {
    // Settles what has arrived against the buffers already queued, before the new one can take
    // part.
    sync();
    if (int err = queue_.add(format_, {index, data, bytes}); err < 0) return err;
    sync(); // frames waiting in the device's buffer go in at once
    return 0;
}

int VirtualCaptureDevice::start() {
    if (status_ < 0) return status_;
    if (capturing_) return 0;
    capturing_ = true;
    startNs_ = audio_.nowNs();
    sync();
    return 0;
}

void VirtualCaptureDevice::stop() {
    sync();
    // sync() may itself have ended the capture.
    if (!capturing_) return;
    arrivedBeforeStart_ = arrivedBy(audio_.nowNs());
    capturing_ = false;
}

void VirtualCaptureDevice::reset() {
    stop();
    queue_.drain([this](std::uint32_t index, std::uint32_t bytes) { sink_.bufferFilled(index, bytes); });
}

int VirtualCaptureDevice::status() {
    sync();
    return status_;
}

} // namespace qv2::audio
