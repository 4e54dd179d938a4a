#include "core/zero_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace qv2 {
namespace {

// Page-aligned zero-initialised storage as a song table is, with room for ranges that straddle pages.
alignas(4096) std::uint8_t Storage[64 * 1024] = {};

struct Range {
    std::size_t offset;
    std::size_t bytes;
};

// Small ranges (written), whole pages, and ranges with a ragged start, end or both around many pages.
constexpr Range Ranges[] = {
    {0, 0},         {5, 1},           {100, 3000},           {4000, 200},    {0, 4 * 4096},
    {0, 16 * 4096}, {1, 16 * 4096},   {4095, 5 * 4096},      {3, 40000 - 3}, {4096 * 2, 4096 * 10 + 7},
    {17, 4 * 4096}, {4096 + 1, 4095}, {8191, 12 * 4096 + 2},
};

void expectZeroedOnly(const std::uint8_t* base, std::size_t size, Range r, std::uint8_t fill) {
    for (std::size_t i = 0; i < size; ++i) {
        const bool inside = i >= r.offset && i < r.offset + r.bytes;
        ASSERT_EQ(base[i], inside ? 0 : fill)
            << "byte " << i << " of the range at " << r.offset << " for " << r.bytes << " bytes";
    }
}

TEST(ZeroFill, ZeroesExactlyTheRangeOfATableAndLeavesItsNeighbours) {
    for (const Range& r : Ranges) {
        std::fill(std::begin(Storage), std::end(Storage), std::uint8_t{0xA5});
        ZeroFill(Storage + r.offset, r.bytes);
        expectZeroedOnly(Storage, sizeof Storage, r, 0xA5);
        // The pages handed back are usable again at once.
        std::fill(Storage + r.offset, Storage + r.offset + r.bytes, std::uint8_t{0x5A});
        ASSERT_TRUE(std::all_of(Storage + r.offset, Storage + r.offset + r.bytes,
                                [](std::uint8_t b) { return b == 0x5A; }));
    }
}

TEST(ZeroFill, ZeroesAHeapBlockAndAWholeTable) {
    constexpr std::size_t Size = 300 * 1024;
    const auto block = std::make_unique_for_overwrite<std::uint8_t[]>(Size);
    std::fill(block.get(), block.get() + Size, std::uint8_t{0x11});
    const Range r{123, Size - 123 - 45};
    ZeroFill(block.get() + r.offset, r.bytes);
    expectZeroedOnly(block.get(), Size, r, 0x11);

    static std::uint32_t table[70][100] = {};
    for (auto& row : table) std::fill(std::begin(row), std::end(row), 0xFFFFFFFFu);
    ZeroFill(table);
    for (const auto& row : table)
        ASSERT_TRUE(std::all_of(std::begin(row), std::end(row), [](std::uint32_t v) { return v == 0; }));
}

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
