// Time for everything that waits or measures: the real steady clock, or a simulated one in tests.
#pragma once

#include <atomic>
#include <cstdint>

namespace qv2 {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary origin, as a 32-bit tick count that wraps.
    std::uint32_t tickCount() { return static_cast<std::uint32_t>(nowNs() / 1000000u); }
    virtual std::uint64_t nowNs() = 0;
    virtual void sleepMs(std::uint32_t ms) = 0;
};

class RealClock final : public Clock {
public:
    std::uint64_t nowNs() override;
    void sleepMs(std::uint32_t ms) override;
};

// Time moves only when told to; a sleep moves it by the time slept, at once.
class SimClock final : public Clock {
public:
    std::uint64_t nowNs() override { return now_.load(); }
    void sleepMs(std::uint32_t ms) override { now_ += std::uint64_t{ms} * 1000000u; }
    void advanceMs(std::uint64_t ms) { now_ += ms * 1000000u; }
    void advanceNs(std::uint64_t ns) { now_ += ns; }

private:
    std::atomic<std::uint64_t> now_{0};
};

Clock& realClock();

} // namespace qv2
