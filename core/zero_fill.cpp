#include "core/zero_fill.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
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
    auto* begin = static_cast<char*>(data);
    const std::size_t page = pageSize();
    const auto address = reinterpret_cast<std::uintptr_t>(data);
    // The bytes before the first whole page, then the whole pages.
    const std::size_t head = std::min(bytes, (page - address % page) % page);
    const std::size_t whole = (bytes - head) / page * page;
    if (whole < MinPages * page) {
        std::memset(begin, 0, bytes);
        return;
    }
    // Private anonymous memory (zero-initialised tables, the heap) reads as zeros again once dropped. A page
    // backed by a file would read the file again, but a whole page inside zero-initialised storage never is.
    char* first = begin + head;
    if (::madvise(first, whole, MADV_DONTNEED) != 0) {
        std::memset(begin, 0, bytes);
        return;
    }
    std::memset(begin, 0, head);
    std::memset(first + whole, 0, bytes - head - whole);
}

} // namespace qv2
