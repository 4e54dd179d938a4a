/*
 * Runs a buffer handler on a dedicated thread. Indexes posted by bufferDone wait in a circular
 * queue guarded by the mutex, and the thread takes them out one at a time, oldest first. Stopping
 * empties the queue, wakes the thread and joins it, so waiting indexes are never handled.
 */
#include "platform/audio/system_callback_thread.h"

#include <chrono>
#include <system_error>

#include "platform/audio/render_thread.h"

namespace qv2::audio {

namespace {

// The thread looks at its stop flag at least this often, whatever happens to the wake-ups.
constexpr std::chrono::milliseconds WaitBound{100};

} // namespace

Opened<CallbackThread> SystemCallbackThread::start(BufferHandler handler) {
    if (!handler) return {nullptr, -EINVAL};
    try {
        return {std::make_unique<SystemCallbackThread>(std::move(handler)), 0};
    } catch (const std::system_error& e) {
        return {nullptr, threadStartError(e)};
    }
}

SystemCallbackThread::SystemCallbackThread(BufferHandler handler) : handler_(std::move(handler)) {
    running_.store(true, std::memory_order_release);
    thread_ = std::thread([this] { run(); });
    std::unique_lock lock(mutex_);
    // Waits until run has stored its id, so threadId is already set when the constructor returns.
    wake_.wait(lock, [this] { return threadId_.load(std::memory_order_acquire) != 0; });
}

SystemCallbackThread::~SystemCallbackThread() {
    stop();
}

void SystemCallbackThread::bufferDone(std::uint32_t index) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        if (count_ == Capacity) {
            dropped_.fetch_add(1, std::memory_order_relaxed);
            return;
        }
        // With head_ at 62 and 3 indexes waiting, the new one goes to slot 65 % 64 = 1.
        pending_[(head_ + count_) % Capacity] = index;
        ++count_;
    }
    wake_.notify_all();
}

void SystemCallbackThread::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        count_ = 0;
        stopRequested_.store(true, std::memory_order_release);
    }
    wake_.notify_all();
    // The handler may call stop on this very thread, which cannot join itself; the loop then ends
    // after the handler returns.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
    running_.store(false, std::memory_order_release);
}

void SystemCallbackThread::run() {
    enterRenderThread();
    std::unique_lock lock(mutex_);
    threadId_.store(currentThreadId(), std::memory_order_release);
    wake_.notify_all();
    for (;;) {
        wake_.wait_for(lock, WaitBound, [this] { return stopping_ || count_ > 0; });
        if (stopping_) break;
        if (count_ == 0) continue;
        const std::uint32_t index = pending_[head_];
        head_ = (head_ + 1) % Capacity;
        --count_;
        lock.unlock();
        // Called without the lock, because the handler may itself call bufferDone or stop, and
        // both take it.
        handler_(index);
        lock.lock();
    }
}

} // namespace qv2::audio
