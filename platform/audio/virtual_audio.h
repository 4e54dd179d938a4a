// The virtual sound-output back-end for tests: no hardware, no threads. Devices play in simulated time
// (SimClock) as the test advances it, timers fire and callback threads receive their messages on the
// test's own thread at the simulated moments they are due, everything heard is recorded, and faults are
// injected on demand. The devices keep the contract of audio_device.h, as the contract tests check.
//
// Within advanceMs the order at each moment is: devices consume and are fed; due timers fire; pending
// callback-thread messages are delivered (unless auto-pump is off, then pumpOne delivers them). Steps
// are at most 1 ms of simulated time, so a device hands a buffer back within 1 ms of its last frame.
// Device queries between advances bring the devices up to the clock first (a SimClock sleep moves them).
#pragma once

#include <deque>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/capture_device.h"
#include "platform/audio/virtual_stream.h"
#include "platform/clock.h"

namespace qv2::audio {

class VirtualRingDevice;
class VirtualQueueDevice;
class VirtualTimer;
class VirtualCallbackThread;
class VirtualCaptureDevice;

// The input of the virtual capture devices: writes `frames` frames in the device's format, the first being
// frame `firstFrame` since capture began, at `out`.
using CaptureSignal = std::function<void(std::uint64_t firstFrame, std::uint32_t frames,
                                         const PcmFormat& format, std::uint8_t* out)>;

class VirtualAudio final : public AudioBackend {
public:
    // Every counter makes that many next calls of its kind fail with `error`.
    struct Faults {
        int openFailures = 0;     // openRing, openQueue, openCapture
        int startFailures = 0;    // RingDevice::start
        int writeFailures = 0;    // QueueDevice::write
        int lockFailures = 0;     // RingDevice::lock
        int positionFailures = 0; // RingDevice::position and cursors, QueueDevice::position
        int statusFailures = 0;   // RingDevice::status
        int timerFailures = 0;    // startTimer
        int threadFailures = 0;   // startCallbackThread
        // The next capture device opened goes away (status -ENODEV) once this many frames arrived; 0 never.
        std::uint64_t captureGoneAfterFrames = 0;
        int error = -EBUSY;
    };

    explicit VirtualAudio(SimClock& clock);
    ~VirtualAudio() override; // close every device, timer and thread first
    VirtualAudio(const VirtualAudio&) = delete;
    VirtualAudio& operator=(const VirtualAudio&) = delete;

    // What the machine offers. By default: "default", "hw:CARD=Virtual,DEV=0" and the emulated "null";
    // the ring kind offered; no primary ring (PrimaryRefused, as on ALSA).
    void setDevices(std::vector<DeviceInfo> devices) { devices_ = std::move(devices); }
    void setRingDevicesOffered(bool offered) { ringOffered_ = offered; }
    // A primary ring of this many bytes (whole frames); 0 refuses it.
    void setPrimaryRingBytes(std::uint32_t bytes) { primaryBytes_ = bytes; }
    // The simulated hardware of devices opened from now on: periods of `periodFrames` (0: 10 ms), `periods`
    // of them held ahead of what is heard (the write cursor's lead on the play cursor).
    void setHardware(std::uint32_t periodFrames, std::uint32_t periods);

    Faults& faults() { return faults_; }
    // The timers miss every period due in the next `ms` of simulated time; one call comes at its end.
    void stallTimers(std::uint64_t ms);
    // The devices consume nothing for the next `ms` of simulated time (an underrun each, counted); capture
    // devices hand nothing on meanwhile, and what exceeds their own buffer is lost.
    void stallDevices(std::uint64_t ms);
    // The capture devices: by default "default", "hw:CARD=Virtual,DEV=0" and the emulated "null".
    void setInputDevices(std::vector<DeviceInfo> devices) { inputs_ = std::move(devices); }
    // What the capture devices hear (silence until set; "null" always hears silence).
    void setCaptureSignal(CaptureSignal signal) { signal_ = std::move(signal); }
    const CaptureSignal& captureSignal() const { return signal_; }

    void advanceMs(std::uint64_t ms) { advanceNs(ms * 1000000u); }
    void advanceNs(std::uint64_t ns);
    // Callback-thread messages delivered within advanceMs (default) or only by pumpOne.
    void setAutoPump(bool on) { autoPump_ = on; }
    // Delivers the oldest pending message of the first thread that has one; false when none is pending.
    bool pumpOne();
    std::size_t pendingMessages() const;

    // Every byte the devices fed to the simulated hardware, in order, in the devices' formats.
    const std::vector<std::uint8_t>& played() const { return played_; }
    void clearPlayed() { played_.clear(); }
    // Open devices and running timers and threads (0 after a clean close).
    std::size_t openDevices() const { return rings_.size() + queues_.size() + captures_.size(); }
    std::size_t runningTimers() const { return timers_.size(); }
    std::size_t runningThreads() const;
    // The most recently opened device of each kind still open, or null.
    RingDevice* ring() const;
    QueueDevice* queue() const;
    CaptureDevice* capture() const;
    std::uint32_t openAttempts() const { return openAttempts_; }

    std::vector<DeviceInfo> outputDevices() override { return devices_; }
    bool ringDevicesOffered() override { return ringOffered_; }
    Opened<RingDevice> openRing(const RingRequest& request) override;
    Opened<QueueDevice> openQueue(const QueueRequest& request) override;
    Opened<PeriodicTimer> startTimer(std::uint32_t periodMs, TimerCallback callback) override;
    Opened<CallbackThread> startCallbackThread(BufferHandler handler) override;
    Clock& clock() override { return clock_; }
    std::vector<DeviceInfo> inputDevices() override { return inputs_; }
    Opened<CaptureDevice> openCapture(const CaptureRequest& request) override;

    // For the devices of this back-end.
    std::uint64_t nowNs() const { return clock_.nowNs(); }
    const Intervals& deviceStalls() const { return deviceStalls_; }
    static bool takeFault(int& counter) { return counter > 0 && counter-- > 0; }
    void record(const std::uint8_t* data, std::size_t bytes) {
        played_.insert(played_.end(), data, data + bytes);
    }
    void recordSilence(std::size_t bytes, std::uint8_t value) { played_.insert(played_.end(), bytes, value); }
    void remove(VirtualRingDevice* device);
    void remove(VirtualQueueDevice* device);
    void remove(VirtualTimer* timer);
    void remove(VirtualCallbackThread* thread);
    void remove(VirtualCaptureDevice* device);

private:
    int checkOpen(std::string_view device, const std::vector<DeviceInfo>& list);
    std::uint32_t periodFramesFor(const PcmFormat& format) const;
    void syncDevices();
    void fireTimers(std::uint64_t now);
    std::uint64_t nextTimerDue(std::uint64_t now) const;
    void deliverAll();

    SimClock& clock_;
    std::vector<DeviceInfo> devices_;
    std::vector<DeviceInfo> inputs_;
    CaptureSignal signal_;
    bool ringOffered_ = true;
    std::uint32_t primaryBytes_ = 0;
    std::uint32_t periodFrames_ = 0;
    std::uint32_t hardwarePeriods_ = 3;
    Faults faults_;
    Intervals timerStalls_;
    Intervals deviceStalls_;
    bool autoPump_ = true;
    std::vector<std::uint8_t> played_;
    std::uint32_t openAttempts_ = 0;
    std::uint32_t nextThreadId_ = 1000;

    std::vector<VirtualRingDevice*> rings_;
    std::vector<VirtualQueueDevice*> queues_;
    std::vector<VirtualTimer*> timers_;
    std::vector<VirtualCallbackThread*> threads_;
    std::vector<VirtualCaptureDevice*> captures_;
};

} // namespace qv2::audio
