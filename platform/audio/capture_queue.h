// What every capture device shares: the buffers queued on it, in order, the front one being filled; and the
// backlog of a device whose input arrives at a known pace (the emulated and the virtual devices), which keeps
// what arrived while no buffer was queued up to the device's own buffer and drops the oldest beyond it.
// Not synchronised: each device guards them with its own lock.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/audio/capture_device.h"

namespace qv2::audio {

class CaptureQueue {
public:
    struct Entry {
        std::uint32_t index = 0;
        std::uint8_t* data = nullptr;
        std::uint32_t bytes = 0;
    };
    static constexpr std::size_t Capacity = 64;

    // Checks a buffer as add does and queues it: 0, -EINVAL or -ENOSPC.
    int add(const PcmFormat& format, const Entry& entry);
    std::uint32_t size() const { return static_cast<std::uint32_t>(count_); }
    // Where the next bytes go and how many fit there; null when nothing is queued.
    std::uint8_t* room(std::uint32_t& bytes);
    // `bytes` were written at room(): true when that filled the front buffer, which `full` then holds and the
    // queue no longer does.
    bool filled(std::uint32_t bytes, Entry& full);
    // Removes every buffer, the one being filled first, calling done(index, bytes filled) for each.
    template <class Done>
    void drain(Done&& done) {
        for (; count_ > 0; --count_, head_ = (head_ + 1) % Capacity, offset_ = 0)
            done(entries_[head_].index, offset_);
    }

private:
    std::array<Entry, Capacity> entries_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    std::uint32_t offset_ = 0; // bytes already in the front buffer
};

// Frames of a paced input: how many arrived, how many were handed on, how many were dropped.
class CaptureBacklog {
public:
    explicit CaptureBacklog(std::uint32_t holdFrames) : hold_(holdFrames) {}

    // The input has delivered `total` frames since capture began; what exceeds the hold is dropped.
    void arrive(std::uint64_t total);
    // The first frame not yet handed on, and how many wait.
    std::uint64_t next() const { return next_; }
    std::uint64_t waiting() const { return arrived_ - next_; }
    void take(std::uint64_t frames) { next_ += frames; }
    std::uint64_t lost() const { return lost_; }

private:
    std::uint32_t hold_;
    std::uint64_t arrived_ = 0;
    std::uint64_t next_ = 0;
    std::uint64_t lost_ = 0;
};

// Hands the waiting frames of a backlog to the queued buffers: produce(firstFrame, frames, out) writes frames
// in the device's format, filled(index, bytes) is told of every buffer that became full.
template <class Produce, class Filled>
void deliverBacklog(CaptureQueue& queue, CaptureBacklog& backlog, std::uint32_t blockAlign, Produce&& produce,
                    Filled&& filled) {
    while (backlog.waiting() > 0) {
        std::uint32_t room = 0;
        std::uint8_t* out = queue.room(room);
        if (out == nullptr) return;
        const auto frames =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(backlog.waiting(), room / blockAlign));
        produce(backlog.next(), frames, out);
        backlog.take(frames);
        if (CaptureQueue::Entry full; queue.filled(frames * blockAlign, full)) filled(full.index, full.bytes);
    }
}

} // namespace qv2::audio
