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

void PrefaultZeroed(void* data, std::size_t bytes) {
    if (data == nullptr || bytes == 0) return;
    const std::size_t page = pageSize();
    // The range is widened to whole pages: mapping a page changes none of its bytes.
    const std::size_t lead = reinterpret_cast<std::uintptr_t>(data) % page;
    if (::madvise(static_cast<char*>(data) - lead, lead + bytes, MADV_POPULATE_WRITE) == 0) return;
    auto* bytesOf = static_cast<volatile unsigned char*>(data);
    for (std::size_t at = 0; at < bytes; at += page) bytesOf[at] = 0;
    bytesOf[bytes - 1] = 0;
}

} // namespace qv2
