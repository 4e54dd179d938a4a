#pragma once
// Large tables whose start-up contents are part of the program file, and clears that write only what differs.
//
// A table declared with QV2_IMAGE_TABLE is placed in the program's initialised data instead of its
// zero-filled data (.bss). Its pages are then mapped from the program file when first read (the kernel maps a
// run of neighbouring pages with each such fault) and copied only when first written. A .bss page, by
// contrast, costs a page fault of its own on its first read or write. With clears that compare before they
// write (ResetEntry, ClearWhereSet), a table entry that a song never uses is never written: clearing the song
// at start-up and again before a load costs a few faults instead of one per page. Nothing depends on this for
// correctness; the tables are ordinary read-write globals.
//
// Each table takes a section of its own: GCC refuses two inline variables in one named section.
#include <cstddef>
#include <cstring>
#include <type_traits>

#define QV2_IMAGE_TABLE(name) [[gnu::section(".data.qv2." #name)]]

namespace qv2 {

// A table of N entries (or N x M) as one object, so that a constant function can compute it whole.
template <class T, std::size_t N>
struct TableImage {
    T v[N];
};
template <class T, std::size_t N, std::size_t M>
struct TableImage2 {
    T v[N][M];
};

template <class T, std::size_t N, class Fresh>
consteval TableImage<T, N> MakeTableImage(Fresh fresh) {
    TableImage<T, N> table{};
    for (std::size_t i = 0; i < N; ++i) table.v[i] = fresh(i);
    return table;
}

template <class T, std::size_t N, std::size_t M, class Fresh>
consteval TableImage2<T, N, M> MakeTableImage(Fresh fresh) {
    TableImage2<T, N, M> table{};
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = 0; j < M; ++j) table.v[i][j] = fresh(i, j);
    return table;
}

// Gives `entry` the bytes of `fresh` unless it has them already: an entry that is fresh is only read.
template <class T>
void ResetEntry(T& entry, const T& fresh) {
    static_assert(std::is_trivially_copyable_v<T>, "entries are compared and copied byte by byte");
    if (std::memcmp(&entry, &fresh, sizeof(T)) != 0) std::memcpy(&entry, &fresh, sizeof(T));
}

// Sets `bytes` bytes at `data` to zero, writing only the runs of 4 KB that hold a non-zero byte.
void ClearWhereSet(void* data, std::size_t bytes);

template <class T, std::size_t N>
void ClearWhereSet(T (&table)[N]) {
    static_assert(std::is_trivially_copyable_v<std::remove_all_extents_t<T>>, "only plain data is zeroed");
    ClearWhereSet(static_cast<void*>(table), sizeof table);
}

} // namespace qv2
