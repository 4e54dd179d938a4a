/*
 * Fills queued buffers in order and tracks captured frames nobody has taken yet. Room is asked for
 * first, then filled reports the bytes written there; the front buffer keeps its array place until
 * full, so it counts towards Capacity.
 */
#include "platform/audio/capture_queue.h"

namespace qv2::audio {

int CaptureQueue::add(const PcmFormat& format, const Entry& entry) {
    if (entry.data == nullptr || entry.bytes == 0 || entry.bytes % format.blockAlign() != 0) return -EINVAL;
    if (count_ == Capacity) return -ENOSPC;
    entries_[(head_ + count_) % Capacity] = entry;
    ++count_;
    return 0;
}

std::uint8_t* CaptureQueue::room(std::uint32_t& bytes) {
    if (count_ == 0) {
        bytes = 0;
        return nullptr;
    }
    const Entry& front = entries_[head_];
    bytes = front.bytes - offset_;
    return front.data + offset_;
}

bool CaptureQueue::filled(std::uint32_t bytes, Entry& full) {
    if (count_ == 0) return false;
    offset_ += bytes;
    if (offset_ < entries_[head_].bytes) return false;
    full = entries_[head_];
    head_ = (head_ + 1) % Capacity;
    --count_;
    offset_ = 0;
    return true;
}

void CaptureBacklog::arrive(std::uint64_t total) {
    arrived_ = std::max(arrived_, total);
    // With hold 2000, next 1000 and arrived 3500, 2500 frames wait: 500 are counted lost and next
    // moves to 1500.
    if (arrived_ - next_ > hold_) {
        lost_ += arrived_ - next_ - hold_;
        next_ = arrived_ - hold_;
    }
}

} // namespace qv2::audio
