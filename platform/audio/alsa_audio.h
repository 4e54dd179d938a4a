// The sound-output back-end of the program: ALSA devices, threads timed by the monotonic clock.
#pragma once

#include "platform/audio/audio_device.h"
#include "platform/audio/capture_device.h"

namespace qv2::audio {

class AlsaAudio final : public AudioBackend {
public:
    AlsaAudio();

    std::vector<DeviceInfo> outputDevices() override;
    bool ringDevicesOffered() override { return true; }
    Opened<RingDevice> openRing(const RingRequest& request) override;
    Opened<QueueDevice> openQueue(const QueueRequest& request) override;
    Opened<PeriodicTimer> startTimer(std::uint32_t periodMs, TimerCallback callback) override;
    Opened<CallbackThread> startCallbackThread(BufferHandler handler) override;
    Clock& clock() override;
    std::vector<DeviceInfo> inputDevices() override;
    Opened<CaptureDevice> openCapture(const CaptureRequest& request) override;
};

} // namespace qv2::audio
