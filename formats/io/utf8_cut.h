// Cutting UTF-8 texts to a byte limit without splitting a character.
#pragma once

#include <cstddef>
#include <string_view>

namespace qv2 {

// The longest prefix of text of at most maxBytes bytes that ends on a character boundary.
inline std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t n = maxBytes;
    // Continuation bytes are 10xxxxxx: step back to the lead byte of the character that does not fit.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n);
}

} // namespace qv2
