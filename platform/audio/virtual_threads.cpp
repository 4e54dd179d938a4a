/*
 * Runs timer and buffer callbacks on the caller's thread, one per call.
 */
#include "platform/audio/virtual_devices.h"

namespace qv2::audio {

VirtualTimer::VirtualTimer(VirtualAudio& audio, std::uint32_t periodMs, TimerCallback callback)
    : audio_(audio), periodMs_(periodMs), periodNs_(std::uint64_t{periodMs} * 1000000u),
      nextDue_(audio.nowNs() + periodNs_), callback_(std::move(callback)) {}

void VirtualTimer::kill() {
    if (!alive_) return;
    alive_ = false;
    audio_.remove(this);
}

void VirtualTimer::fire(std::uint64_t now) {
    callback_();
    // Periods missed meanwhile are skipped, not caught up.
    nextDue_ += periodNs_;
    // With a period of 10, due at 20 and fired at 47, the next is 30, then moved to 50.
    if (nextDue_ <= now) nextDue_ += ((now - nextDue_) / periodNs_ + 1) * periodNs_;
}

bool VirtualCallbackThread::deliverOne() {
    if (stopped_ || pending_.empty()) return false;
    const std::uint32_t index = pending_.front();
    // Removed first, because the handler may call stop(), which clears the queue.
    pending_.pop_front();
    handler_(index);
    return true;
}

} // namespace qv2::audio
