#pragma once
// Mapping the pages of a fresh block in one call before it is written.
#include <cstddef>

namespace qv2 {

// Maps every page of a zeroed block (fresh from calloc) for writing with one call to the kernel instead of
// one page fault per page as the block is first written: on a virtual machine a fault costs several
// microseconds, the call about one per page. Where the kernel cannot do that (before Linux 5.14), each page
// is written once, as a zeroing of the block would. The bytes stay zero either way.
void PrefaultZeroed(void* data, std::size_t bytes);

} // namespace qv2
