// Length-prefixed text fields of the song and its files: one length byte, then up to N bytes of text.
// The bytes are Windows-1252 as read from files; they are never zero-terminated.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qv2 {

#pragma pack(push, 1)
template <std::size_t N>
struct ShortString {
    static_assert(N >= 1 && N <= 255);
    static constexpr std::size_t Capacity = N;

    std::uint8_t Len = 0;
    char Text[N] = {};

    // The stored length is outside input: never trust it past the capacity.
    std::size_t size() const { return std::min<std::size_t>(Len, N); }
    bool empty() const { return size() == 0; }
    std::string_view view() const { return {Text, size()}; }
    std::string str() const { return std::string(view()); }

    // Stores the first N bytes of s.
    void assign(std::string_view s) {
        const std::size_t n = std::min(s.size(), N);
        if (n != 0) std::memcpy(Text, s.data(), n); // an empty view may hold no pointer
        std::memset(Text + n, 0, N - n);
        Len = static_cast<std::uint8_t>(n);
    }
    void clear() { assign({}); }
    ShortString& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    bool operator==(std::string_view s) const { return view() == s; }
};
#pragma pack(pop)

static_assert(sizeof(ShortString<32>) == 33);
static_assert(sizeof(ShortString<255>) == 256);

// A zero-terminated text field of N bytes (char[N]).
template <std::size_t N>
inline std::string_view FieldView(const char (&field)[N]) {
    return {field, strnlen(field, N)};
}

template <std::size_t N>
inline void FieldAssign(char (&field)[N], std::string_view s) {
    const std::size_t n = std::min(s.size(), N - 1);
    if (n != 0) std::memcpy(field, s.data(), n);
    std::memset(field + n, 0, N - n);
}

} // namespace qv2
