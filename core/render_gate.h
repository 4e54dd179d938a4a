// The render gate: held by the renderer for the whole of each render call, and taken briefly by the
// UI thread for any change of a pointer or size that a render may be using (sample data, pattern and
// automation blocks, voice records, the output's buffers). Build the new block before taking the gate
// and free the old one after releasing it, so the hold stays short.
#pragma once

#include <atomic>
#include <mutex>

namespace qv2 {

// The holder is recorded by the caller's function name (__builtin_FUNCTION, which GCC and clang both
// evaluate at the call site), for diagnostics.
class RenderGate {
public:
    void lock(const char* where = __builtin_FUNCTION()) {
        mutex_.lock();
        holder_.store(where, std::memory_order_relaxed);
    }
    bool try_lock(const char* where = __builtin_FUNCTION()) {
        if (!mutex_.try_lock()) return false;
        holder_.store(where, std::memory_order_relaxed);
        return true;
    }
    void unlock() {
        holder_.store(nullptr, std::memory_order_relaxed);
        mutex_.unlock();
    }
    // Who holds the gate, for diagnostics; null when free.
    const char* holder() const { return holder_.load(std::memory_order_relaxed); }

private:
    std::mutex mutex_;
    std::atomic<const char*> holder_{nullptr};
};

RenderGate& renderGate();

// Holds the render gate for a scope.
class GateGuard {
public:
    explicit GateGuard(const char* where = __builtin_FUNCTION()) { renderGate().lock(where); }
    ~GateGuard() { renderGate().unlock(); }
    GateGuard(const GateGuard&) = delete;
    GateGuard& operator=(const GateGuard&) = delete;
};

} // namespace qv2
