// The capture device of VirtualAudio: frames arrive at the format's rate in simulated time, from the
// back-end's signal (silence for an emulated device), and fill the queued buffers as the device syncs; the
// device's own buffer holds what arrives while none is queued or while the devices are stalled.
#pragma once

#include "platform/audio/capture_queue.h"
#include "platform/audio/virtual_audio.h"

namespace qv2::audio {

class VirtualCaptureDevice final : public CaptureDevice {
public:
    VirtualCaptureDevice(VirtualAudio& audio, const PcmFormat& format, CaptureSink& sink, bool emulated,
                         std::uint64_t goneAfterFrames);
    ~VirtualCaptureDevice() override { audio_.remove(this); }
    VirtualCaptureDevice(const VirtualCaptureDevice&) = delete;
    VirtualCaptureDevice& operator=(const VirtualCaptureDevice&) = delete;

    const PcmFormat& format() const override { return format_; }
    int add(std::uint32_t index, std::uint8_t* data, std::uint32_t bytes) override;
    int start() override;
    void stop() override;
    void reset() override;
    bool capturing() const override { return capturing_; }
    std::uint32_t queued() const override { return queue_.size(); }
    int status() override;
    std::uint64_t lostFrames() const override { return backlog_.lost(); }
    std::uint64_t xruns() const override { return 0; }

    // Brings the device to the clock: frames arrive and, unless the devices are stalled, fill buffers.
    void sync();

private:
    std::uint64_t arrivedBy(std::uint64_t nowNs) const;
    bool stalledAt(std::uint64_t nowNs) const;
    void produce(std::uint64_t firstFrame, std::uint32_t frames, std::uint8_t* out) const;

    VirtualAudio& audio_;
    PcmFormat format_;
    CaptureSink& sink_;
    bool emulated_;
    std::uint64_t goneAfter_;
    CaptureQueue queue_;
    CaptureBacklog backlog_;
    bool capturing_ = false;
    std::uint64_t startNs_ = 0;
    std::uint64_t arrivedBeforeStart_ = 0;
    int status_ = 0;
};

} // namespace qv2::audio
