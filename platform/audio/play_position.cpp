/*
 * Passes samples from one writer to many readers without a lock and turns the latest into a
 * position for a given time. The writer brackets its field stores with two counter changes, and a
 * reader retries until no change fell into its copy. The highest answer is shared by all readers.
 */
#include "platform/audio/play_position.h"

#include <algorithm>

#include "platform/audio/frame_time.h"

namespace qv2::audio {

void PlayPosition::publish(const Sample& sample) {
    // Odd while the fields change: a reader that sees an odd or changed count reads again.
    const std::uint32_t seq = sequence_.load(std::memory_order_relaxed);
    sequence_.store(seq + 1, std::memory_order_relaxed);
    // Keeps the field stores below from becoming visible ahead of the odd count.
    std::atomic_thread_fence(std::memory_order_release);
    played_.store(sample.played, std::memory_order_relaxed);
    fed_.store(sample.fed, std::memory_order_relaxed);
    stampNs_.store(sample.stampNs, std::memory_order_relaxed);
    running_.store(sample.running, std::memory_order_relaxed);
    sequence_.store(seq + 2, std::memory_order_release);
}

PlayPosition::Sample PlayPosition::last() const {
    Sample s;
    for (;;) {
        const std::uint32_t before = sequence_.load(std::memory_order_acquire);
        s.played = played_.load(std::memory_order_relaxed);
        s.fed = fed_.load(std::memory_order_relaxed);
        s.stampNs = stampNs_.load(std::memory_order_relaxed);
        s.running = running_.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if ((before & 1u) == 0 && sequence_.load(std::memory_order_relaxed) == before) return s;
    }
}

std::uint64_t PlayPosition::read(std::uint64_t nowNs, std::uint32_t rate) {
    const Sample s = last();
    std::uint64_t played = s.played;
    // With 1000 played, 1400 fed and 10 ms gone at rate 48000, 1000 + 480 is capped at 1400. The
    // test on nowNs keeps the unsigned difference from wrapping when the stamp is the later one.
    if (s.running && nowNs > s.stampNs) played = std::min(s.fed, played + framesIn(nowNs - s.stampNs, rate));
    std::uint64_t highest = highest_.load(std::memory_order_relaxed);
    // A failed exchange reloads highest, so the loop ends once this value is stored or another
    // reader's is at least as high.
    while (played > highest && !highest_.compare_exchange_weak(highest, played, std::memory_order_relaxed)) {
    }
    return std::max(played, highest);
}

} // namespace qv2::audio
