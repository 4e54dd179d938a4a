// The play position of a stream whose device thread samples the hardware now and then, read from any
// thread in between: the last sample plus the time since, never past what was fed, never going back.
// One writer (the device thread, or the owner while that thread is stopped), any number of readers.
#pragma once

#include <atomic>
#include <cstdint>

namespace qv2::audio {

class PlayPosition {
public:
    struct Sample {
        std::uint64_t played = 0;  // frames heard at the stamp
        std::uint64_t fed = 0;     // frames handed to the hardware at the stamp
        std::uint64_t stampNs = 0; // monotonic time of the sample
        bool running = false;      // the hardware is consuming: the position moves on from the stamp
    };

    void publish(const Sample& sample);
    Sample last() const;
    // Frames heard at `nowNs` for a stream of `rate` frames per second.
    std::uint64_t read(std::uint64_t nowNs, std::uint32_t rate);
    // The highest position read so far.
    std::uint64_t highest() const { return highest_.load(std::memory_order_relaxed); }

private:
    std::atomic<std::uint32_t> sequence_{0};
    std::atomic<std::uint64_t> played_{0};
    std::atomic<std::uint64_t> fed_{0};
    std::atomic<std::uint64_t> stampNs_{0};
    std::atomic<bool> running_{false};
    std::atomic<std::uint64_t> highest_{0};
};

} // namespace qv2::audio
