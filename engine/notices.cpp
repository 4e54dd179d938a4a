/*
 * Passes notices through the ring with two free-running counters: the release store of head
 * publishes a filled slot, and that of tail gives it back.
 */
#include "engine/notices.h"

namespace qv2 {

bool NoticeChannel::post(const Notice& n) noexcept {
    const u32 head = head_.load(std::memory_order_relaxed);
    const u32 tail = tail_.load(std::memory_order_acquire);
    // The counters are masked only for indexing, so the unsigned difference survives wrapping:
    // head 2 and tail 0xFFFFFFFE mean 4 waiting.
    if (head - tail >= Capacity) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    slots_[head & (Capacity - 1)] = n;
    head_.store(head + 1, std::memory_order_release);
    if (NoticeWaker* w = waker_.load(std::memory_order_acquire)) w->wake();
    return true;
}

u32 NoticeChannel::drain(NoticeSink& sink) {
    u32 tail = tail_.load(std::memory_order_relaxed);
    const u32 head = head_.load(std::memory_order_acquire);
    u32 count = 0;
    while (tail != head) {
        // Copied before tail moves, as the writer may then refill the slot.
        const Notice n = slots_[tail & (Capacity - 1)];
        tail_.store(++tail, std::memory_order_release);
        sink.notice(n);
        ++count;
    }
    return count;
}

void NoticeChannel::reset() {
    tail_.store(head_.load(std::memory_order_acquire), std::memory_order_release);
    dropped_.store(0, std::memory_order_relaxed);
}

NoticeChannel& EngineNotices() {
    static NoticeChannel channel;
    return channel;
}

} // namespace qv2
