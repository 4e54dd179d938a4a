// The buffers queued on a queue device: a fixed FIFO (no allocation) and the buffer being fed.
// Not synchronised: each device guards it with its own lock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/audio/audio_device.h"

namespace qv2::audio {

// The buffers queued on a queue device, in order, and the one being fed. Shared by the back-ends.
class BufferQueue {
public:
    struct Entry {
        std::uint32_t index = 0;
        const std::uint8_t* data = nullptr;
        std::uint32_t bytes = 0;
    };
    static constexpr std::size_t Capacity = 64;

    // False when full.
    bool push(const Entry& entry);
    // The buffer being fed (taking the next one when none is), or null when the queue is empty.
    const Entry* current();
    std::uint32_t currentOffset() const { return offset_; }
    // `bytes` of the current buffer were fed; returns true (and forgets it) when it is finished.
    bool advance(std::uint32_t bytes, Entry& finished);
    // Removes every entry, the current one first, calling done(entry) for each.
    template <class Done>
    void drain(Done&& done) {
        if (hasCurrent_) done(current_);
        hasCurrent_ = false;
        offset_ = 0;
        for (; count_ > 0; --count_, head_ = (head_ + 1) % Capacity) done(entries_[head_]);
    }
    std::uint32_t size() const { return static_cast<std::uint32_t>(count_ + (hasCurrent_ ? 1 : 0)); }

private:
    std::array<Entry, Capacity> entries_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    Entry current_;
    bool hasCurrent_ = false;
    std::uint32_t offset_ = 0;
};

// Checks a queued buffer as every back-end does; 0 when it may be queued.
int checkQueuedBuffer(const PcmFormat& format, const std::uint8_t* data, std::uint32_t bytes);

} // namespace qv2::audio
