#include "allocation_count.h"

#include <cstdlib>
#include <new>

namespace {
thread_local std::uint64_t allocations = 0;
}

namespace qv2::testing {
std::uint64_t threadAllocations() {
    return allocations;
}
} // namespace qv2::testing

// The replacement forms of operator new count and take the memory from malloc, which the sanitizers
// still watch; the deletes give it back to free.
void* operator new(std::size_t bytes) {
    ++allocations;
    if (void* p = std::malloc(bytes != 0 ? bytes : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t bytes) {
    return operator new(bytes);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
