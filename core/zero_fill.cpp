#include "core/zero_fill.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace qv2 {

namespace {

// Below this many whole pages, writing the zeros costs less than the call that maps fresh pages.
constexpr std::size_t MinPages = 4;

std::size_t pageSize() {
    static const std::size_t size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

} // namespace

void ZeroFill(void* data, std::size_t bytes) {
    const std::size_t page = pageSize();
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t last = (start + bytes) & ~(page - 1);
    if (last <= first || last - first < MinPages * page) {
        std::memset(data, 0, bytes);
        return;
    }
    // Private anonymous memory (zero-initialised tables, the heap) reads as zeros again once dropped. A page
    // backed by a file would read the file again, but a whole page inside zero-initialised storage never is.
    if (::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) != 0) {
        std::memset(data, 0, bytes);
        return;
    }
    std::memset(data, 0, first - start);
    std::memset(reinterpret_cast<void*>(last), 0, start + bytes - last);
}

} // namespace qv2
