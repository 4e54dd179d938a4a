/*
 * Calls a callback periodically on a dedicated thread until killed. The thread sleeps on a
 * condition variable until the next due time, so that kill can wake it early, and it runs the
 * callback with the mutex released, so that the callback may call kill itself.
 */
#include "platform/audio/system_timer.h"

#include <chrono>
#include <system_error>

#include "platform/audio/render_thread.h"

namespace qv2::audio {

Opened<PeriodicTimer> SystemTimer::start(std::uint32_t periodMs, TimerCallback callback) {
    if (periodMs < MinTimerPeriodMs || periodMs > MaxTimerPeriodMs || !callback) return {nullptr, -EINVAL};
    try {
        return {std::make_unique<SystemTimer>(periodMs, std::move(callback)), 0};
    } catch (const std::system_error& e) {
        return {nullptr, threadStartError(e)};
    }
}

// thread_ is declared last in the class, so the mutex, the condition and the flags that run uses
// exist before the thread starts; it has to stay last.
SystemTimer::SystemTimer(std::uint32_t periodMs, TimerCallback callback)
    : periodMs_(periodMs), callback_(std::move(callback)), thread_([this] { run(); }) {}

SystemTimer::~SystemTimer() {
    kill();
}

void SystemTimer::kill() {
    {
        std::lock_guard lock(mutex_);
        alive_ = false;
        killRequested_.store(true, std::memory_order_release);
    }
    wake_.notify_all();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void SystemTimer::run() {
    using Clock = std::chrono::steady_clock;
    enterRenderThread();
    const auto period = std::chrono::milliseconds(periodMs_);
    auto due = Clock::now() + period;
    std::unique_lock lock(mutex_);
    for (;;) {
        // True means killed, even if the due time has passed as well; false means the period ran
        // out.
        if (wake_.wait_until(lock, due, [this] { return !alive_; })) break;
        lock.unlock();
        callback_();
        lock.lock();
        // A late call is not followed by a burst: the periods missed meanwhile are skipped.
        due += period;
        const auto now = Clock::now();
        // With a period of 10 ms, due at 20 and now at 47, this adds (27 / 10 + 1) * 10 = 30: the
        // next call comes at 50, still on the original grid.
        if (due <= now) due += ((now - due) / period + 1) * period;
    }
}

} // namespace qv2::audio
