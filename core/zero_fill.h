#pragma once
// Zeroing of large tables without touching the pages that are zero already, and mapping the pages of a fresh
// block in one call before it is written.
#include <cstddef>
#include <type_traits>

namespace qv2 {

// Sets `bytes` bytes at `data` to zero. The whole pages inside the range are given back to the kernel instead
// of written: the next touch of one maps a fresh page of zeros, so a table that a song never uses costs no
// page fault and no memory, however often it is cleared. The bytes around the range are left as they are.
// For zero-initialised tables and heap blocks (private anonymous memory), not for memory another thread may
// be using.
void ZeroFill(void* data, std::size_t bytes);

template <class T, std::size_t N>
void ZeroFill(T (&table)[N]) {
    static_assert(std::is_trivially_copyable_v<T>, "only plain data is zeroed byte by byte");
    ZeroFill(table, sizeof table);
}

// Maps every page of a zeroed block (fresh from calloc) for writing with one call to the kernel instead of
// one page fault per page as the block is first written: on a virtual machine a fault costs several
// microseconds, the call about one per page. Where the kernel cannot do that (before Linux 5.14), each page
// is written once, as a zeroing of the block would. The bytes stay zero either way.
void PrefaultZeroed(void* data, std::size_t bytes);

} // namespace qv2
