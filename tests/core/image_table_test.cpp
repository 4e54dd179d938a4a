#include "core/image_table.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

namespace qv2 {
namespace {

constexpr std::size_t Page = 4096;

// Pages of zeros are only read: a read-only page among them survives the clear, the others end all zero.
TEST(ClearWhereSet, ZeroesTheRangeAndOnlyWritesPagesThatHeldAByte) {
    struct Case {
        std::size_t offset, bytes;
        std::size_t setAt[2]; // bytes set before the clear, as offsets from the range's start
    };
    // Ranges with ragged ends; page 2 of the mapping never holds a set byte.
    constexpr Case Cases[] = {
        {0, 5 * Page, {1, 3 * Page + 9}},
        {100, 4 * Page - 200, {0, 3 * Page}},
        {Page - 1, 3 * Page + 2, {0, 1}},
        {3 * Page + 5, 7, {2, 6}},
    };
    void* mapped = ::mmap(nullptr, 6 * Page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* base = static_cast<std::uint8_t*>(mapped);
    for (const Case& c : Cases) {
        ASSERT_EQ(::mprotect(base, 6 * Page, PROT_READ | PROT_WRITE), 0);
        std::fill(base, base + 6 * Page, std::uint8_t{0});
        std::fill(base, base + c.offset, std::uint8_t{0x77}); // outside the range: kept
        std::fill(base + c.offset + c.bytes, base + 6 * Page, std::uint8_t{0x77});
        for (std::size_t at : c.setAt) base[c.offset + at] |= 0x40;
        // A page inside the range with no set byte in it: written by the clear, it would fault.
        const bool zeroPage2 =
            c.offset <= 2 * Page && c.offset + c.bytes >= 3 * Page &&
            std::all_of(base + 2 * Page, base + 3 * Page, [](std::uint8_t b) { return b == 0; });
        if (zeroPage2) {
            ASSERT_EQ(::mprotect(base + 2 * Page, Page, PROT_READ), 0);
        }
        ClearWhereSet(base + c.offset, c.bytes);
        for (std::size_t i = 0; i < 6 * Page; ++i) {
            const bool inside = i >= c.offset && i < c.offset + c.bytes;
            ASSERT_EQ(base[i], inside ? 0 : 0x77) << "byte " << i << " for the range at " << c.offset;
        }
    }
    ::munmap(mapped, 6 * Page);
}

TEST(ResetEntry, CopiesOnlyWhatDiffers) {
    struct Entry {
        std::uint16_t a;
        std::uint8_t b[6];
    };
    constexpr Entry Fresh{128, {1, 2, 3, 4, 5, 6}};
    Entry changed{7, {1, 2, 3, 9, 5, 6}};
    ResetEntry(changed, Fresh);
    EXPECT_EQ(std::memcmp(&changed, &Fresh, sizeof Fresh), 0);
    // A fresh entry in read-only memory is left alone.
    static const Entry ReadOnly{128, {1, 2, 3, 4, 5, 6}};
    ResetEntry(const_cast<Entry&>(ReadOnly), Fresh);
    EXPECT_EQ(ReadOnly.a, 128);
}

} // namespace
} // namespace qv2
