// Counts the allocations made through operator new on the calling thread (the test program replaces
// the global operator new to count them).
#pragma once

#include <cstdint>

namespace qv2::testing {

std::uint64_t threadAllocations();

} // namespace qv2::testing
