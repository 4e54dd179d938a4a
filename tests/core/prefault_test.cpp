#include "core/prefault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace qv2 {
namespace {

// The pages are widened to whole pages for the kernel: the bytes around the block, on its first and last
// page, must come through unchanged, and the block stays zero.
TEST(PrefaultZeroed, KeepsTheBlockZeroAndItsNeighboursIntact) {
    constexpr std::size_t Size = 9 * 4096;
    const auto storage = std::make_unique<std::uint8_t[]>(Size);
    std::fill(storage.get(), storage.get() + Size, std::uint8_t{0xC3});
    struct Range {
        std::size_t offset, bytes;
    };
    for (const Range r : {Range{1, 1}, Range{100, 3 * 4096}, Range{4095, 4096 + 2}, Range{17, Size - 40}}) {
        std::fill(storage.get() + r.offset, storage.get() + r.offset + r.bytes, std::uint8_t{0});
        PrefaultZeroed(storage.get() + r.offset, r.bytes);
        for (std::size_t i = 0; i < Size; ++i) {
            const bool inside = i >= r.offset && i < r.offset + r.bytes;
            ASSERT_EQ(storage[i], inside ? 0 : 0xC3) << "byte " << i << " for the block at " << r.offset;
        }
        std::fill(storage.get() + r.offset, storage.get() + r.offset + r.bytes, std::uint8_t{0xC3});
    }
    PrefaultZeroed(nullptr, 100); // an allocation that failed
}

} // namespace
} // namespace qv2
