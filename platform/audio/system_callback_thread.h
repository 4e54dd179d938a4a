// The callback thread on a thread of its own, fed through a fixed queue of buffer indexes.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/audio/audio_device.h"

namespace qv2::audio {

class SystemCallbackThread final : public CallbackThread {
public:
    static Opened<CallbackThread> start(BufferHandler handler);

    explicit SystemCallbackThread(BufferHandler handler);
    ~SystemCallbackThread() override;
    SystemCallbackThread(const SystemCallbackThread&) = delete;
    SystemCallbackThread& operator=(const SystemCallbackThread&) = delete;

    void bufferDone(std::uint32_t index) override;
    void stop() override;
    bool running() const override { return running_.load(std::memory_order_acquire); }
    std::uint32_t threadId() const override { return threadId_.load(std::memory_order_acquire); }
    // Whether stop has begun: pending messages are dropped, a handler call may still be finishing.
    bool stopRequested() const { return stopRequested_.load(std::memory_order_acquire); }

    // Messages dropped because the queue was full (never with the 16 buffers of an output).
    std::uint64_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

private:
    void run();

    static constexpr std::size_t Capacity = 64;

    BufferHandler handler_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::array<std::uint32_t, Capacity> pending_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    bool stopping_ = false;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopRequested_{false};
    std::atomic<std::uint32_t> threadId_{0};
    std::atomic<std::uint64_t> dropped_{0};
    std::thread thread_;
};

} // namespace qv2::audio
