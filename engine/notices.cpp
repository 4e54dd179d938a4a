#include "engine/notices.h"

namespace qv2 {

bool NoticeChannel::post(const Notice& n) noexcept {
    const u32 head = head_.load(std::memory_order_relaxed);
    const u32 tail = tail_.load(std::memory_order_acquire);
    if (head - tail >= Capacity) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    slots_[head & (Capacity - 1)] = n;
    head_.store(head + 1, std::memory_order_release);
    if (NoticeWaker* w = waker_.load(std::memory_order_acquire)) w->wake();
    return true;
}

u64 NoticeChannel::trackBit(const Notice& n) {
    if (n.kind == NoticeKind::RedrawTrack && n.wParam == 1 && n.lParam < 64) return u64{1} << n.lParam;
    if (n.kind == NoticeKind::EffectChanged && n.wParam < 64) return u64{1} << n.wParam;
    return 0;
}

bool NoticeChannel::markPending(const Notice& n) noexcept {
    constexpr auto order = std::memory_order_acq_rel;
    switch (n.kind) {
    case NoticeKind::TempoChanged: return tempoPending_.exchange(1, order) == 0;
    case NoticeKind::DisplayControl: return displayPending_.exchange(n.wParam, order) != n.wParam;
    case NoticeKind::RedrawTrack:
    case NoticeKind::EffectChanged: {
        const u64 bit = trackBit(n);
        if (bit == 0) return true;
        std::atomic<u64>& mask = n.kind == NoticeKind::RedrawTrack ? redrawPending_ : effectPending_;
        return (mask.fetch_or(bit, order) & bit) == 0;
    }
    default: return true;
    }
}

void NoticeChannel::clearPending(const Notice& n) noexcept {
    constexpr auto order = std::memory_order_acq_rel;
    switch (n.kind) {
    case NoticeKind::TempoChanged: tempoPending_.store(0, std::memory_order_release); break;
    case NoticeKind::DisplayControl: {
        u32 expected = n.wParam;
        displayPending_.compare_exchange_strong(expected, NoDisplayValue, order);
        break;
    }
    case NoticeKind::RedrawTrack: redrawPending_.fetch_and(~trackBit(n), order); break;
    case NoticeKind::EffectChanged: effectPending_.fetch_and(~trackBit(n), order); break;
    default: break;
    }
}

bool NoticeChannel::postCoalesced(const Notice& n) noexcept {
    if (!markPending(n)) return true; // the same notice still waits: the reader will see the new state
    if (post(n)) return true;
    clearPending(n); // dropped: nothing of it waits
    return false;
}

u32 NoticeChannel::drain(NoticeSink& sink) {
    u32 tail = tail_.load(std::memory_order_relaxed);
    const u32 head = head_.load(std::memory_order_acquire);
    u32 count = 0;
    while (tail != head) {
        const Notice n = slots_[tail & (Capacity - 1)];
        tail_.store(++tail, std::memory_order_release);
        clearPending(n); // before the sink reads the state, so a later change is posted again
        sink.notice(n);
        ++count;
    }
    return count;
}

void NoticeChannel::reset() {
    tail_.store(head_.load(std::memory_order_acquire), std::memory_order_release);
    dropped_.store(0, std::memory_order_relaxed);
    tempoPending_.store(0, std::memory_order_relaxed);
    redrawPending_.store(0, std::memory_order_relaxed);
    effectPending_.store(0, std::memory_order_relaxed);
    displayPending_.store(NoDisplayValue, std::memory_order_relaxed);
}

NoticeChannel& EngineNotices() {
    static NoticeChannel channel;
    return channel;
}

} // namespace qv2
