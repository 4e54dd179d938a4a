/*
 * Keeps waiting buffers in a circular array and moves the one being fed into a separate slot, so a
 * full array plus that slot holds 65 entries.
 */
#include "platform/audio/buffer_queue.h"

namespace qv2::audio {

int checkQueuedBuffer(const PcmFormat& format, const std::uint8_t* data, std::uint32_t bytes) {
    if (data == nullptr || bytes == 0 || bytes % format.blockAlign() != 0) return -EINVAL;
    return 0;
}

bool BufferQueue::push(const Entry& entry) {
    if (count_ == Capacity) return false;
    // The tail wraps: head 60 with 10 waiting stores at 70 % 64 = 6.
    entries_[(head_ + count_) % Capacity] = entry;
    ++count_;
    return true;
}

const BufferQueue::Entry* BufferQueue::current() {
    if (!hasCurrent_ && count_ > 0) {
        current_ = entries_[head_];
        head_ = (head_ + 1) % Capacity;
        --count_;
        hasCurrent_ = true;
        offset_ = 0;
    }
    return hasCurrent_ ? &current_ : nullptr;
}

bool BufferQueue::advance(std::uint32_t bytes, Entry& finished) {
    if (!hasCurrent_) return false;
    offset_ += bytes;
    if (offset_ < current_.bytes) return false;
    // Copied out because the next current() overwrites the slot.
    finished = current_;
    hasCurrent_ = false;
    offset_ = 0;
    return true;
}

} // namespace qv2::audio
