/*
 * Reads the steady clock, which changes to the system time do not move, and shares one instance,
 * built on first use.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace qv2 {

std::uint64_t RealClock::nowNs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}

void RealClock::sleepMs(std::uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

Clock& realClock() {
    static RealClock clock;
    return clock;
}

} // namespace qv2
