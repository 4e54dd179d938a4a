// The simulated hardware of a virtual device: it consumes frames at the format's rate as simulated time
// passes (except while the devices are stalled) and is fed ahead of that as an ALSA stream is, in whole
// periods while it has room, up to its hardware buffer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/frame_time.h"

namespace qv2::audio {

// Intervals [first, second) of simulated time in nanoseconds.
using Intervals = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

class VirtualStream {
public:
    VirtualStream(const PcmFormat& format, std::uint32_t periodFrames, std::uint32_t bufferFrames)
        : rate_(format.rate), periodFrames_(periodFrames), bufferFrames_(bufferFrames) {}

    void start(std::uint64_t nowNs) {
        running_ = true;
        lastNs_ = nowNs;
    }
    // Halts (after a sync to the moment): what was fed but not heard is dropped and will be fed again.
    void stop() {
        running_ = false;
        fed_ = heard_;
    }

    // Brings the stream to `nowNs`. feed(fromFrame, room, held) hands over up to `room` frames (whole
    // periods) while the hardware holds `held` frames, and returns how many it handed over.
    template <class Feed>
    void sync(std::uint64_t nowNs, const Intervals& stalls, Feed&& feed) {
        if (!running_ || nowNs < lastNs_) return;
        activeNs_ += nowNs - lastNs_ - stalledWithin(lastNs_, nowNs, stalls);
        lastNs_ = nowNs;
        heard_ = std::max(heard_, framesIn(activeNs_, rate_));
        // `held` is negative when a long step (a sleep on the clock) went past what was fed.
        const auto held = static_cast<std::int64_t>(fed_) - static_cast<std::int64_t>(heard_);
        const std::uint64_t room = (heard_ + bufferFrames_ - fed_) / periodFrames_ * periodFrames_;
        if (room > 0) fed_ += feed(fed_, room, held);
        // Still short: the hardware ran dry and plays on from what it is given next.
        fed_ = std::max(fed_, heard_);
    }

    bool running() const { return running_; }
    std::uint64_t heard() const { return heard_; }
    std::uint64_t fed() const { return fed_; }
    std::uint64_t xruns() const { return xruns_; }
    std::uint32_t periodFrames() const { return periodFrames_; }
    void countXrun() {
        if (running_) ++xruns_;
    }

private:
    static std::uint64_t stalledWithin(std::uint64_t from, std::uint64_t to, const Intervals& stalls) {
        std::uint64_t total = 0;
        for (const auto& [s, e] : stalls) {
            const std::uint64_t a = std::max(from, s);
            const std::uint64_t b = std::min(to, e);
            if (b > a) total += b - a;
        }
        return total;
    }

    std::uint32_t rate_;
    std::uint32_t periodFrames_;
    std::uint32_t bufferFrames_;
    bool running_ = false;
    std::uint64_t lastNs_ = 0;
    std::uint64_t activeNs_ = 0;
    std::uint64_t heard_ = 0;
    std::uint64_t fed_ = 0;
    std::uint64_t xruns_ = 0;
};

} // namespace qv2::audio
