// The periodic timer on a thread of its own, timed by the monotonic clock.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/audio/audio_device.h"

namespace qv2::audio {

class SystemTimer final : public PeriodicTimer {
public:
    static Opened<PeriodicTimer> start(std::uint32_t periodMs, TimerCallback callback);

    SystemTimer(std::uint32_t periodMs, TimerCallback callback);
    ~SystemTimer() override;
    SystemTimer(const SystemTimer&) = delete;
    SystemTimer& operator=(const SystemTimer&) = delete;

    void kill() override;
    std::uint32_t periodMs() const override { return periodMs_; }
    // Whether kill has begun: no call starts any more, one may still be finishing.
    bool killRequested() const { return killRequested_.load(std::memory_order_acquire); }

private:
    void run();

    const std::uint32_t periodMs_;
    TimerCallback callback_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool alive_ = true;
    std::atomic<bool> killRequested_{false};
    std::thread thread_;
};

} // namespace qv2::audio
