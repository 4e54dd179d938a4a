#include "core/prefault.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace qv2 {

namespace {

std::size_t pageSize() {
    static const std::size_t size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

} // namespace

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
