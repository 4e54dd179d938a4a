// The sound-output back-end of the program: ALSA devices, threads timed by the monotonic clock.
#pragma once

#include <future>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/capture_device.h"

namespace qv2::audio {

class AlsaAudio final : public AudioBackend {
public:
    // Starts listing the output devices on a thread of its own: ALSA reads its device hints from its
    // configuration, and the program's start-up goes on meanwhile. The first outputDevices() takes that list.
    AlsaAudio();
    // Waits for the list when nothing took it.
    ~AlsaAudio() override;
    AlsaAudio(const AlsaAudio&) = delete;
    AlsaAudio& operator=(const AlsaAudio&) = delete;

    std::vector<DeviceInfo> outputDevices() override;
    bool ringDevicesOffered() override { return true; }
    Opened<RingDevice> openRing(const RingRequest& request) override;
    Opened<QueueDevice> openQueue(const QueueRequest& request) override;
    Opened<PeriodicTimer> startTimer(std::uint32_t periodMs, TimerCallback callback) override;
    Opened<CallbackThread> startCallbackThread(BufferHandler handler) override;
    Clock& clock() override;
    std::vector<DeviceInfo> inputDevices() override;
    Opened<CaptureDevice> openCapture(const CaptureRequest& request) override;

private:
    // The other calls into ALSA wait until the first list is made, so that the library is used by one thread
    // at a time.
    void settle() const;

    std::future<std::vector<DeviceInfo>> firstOutputs_;
};

} // namespace qv2::audio
