/*
 * Cuts and numbers names by byte length while keeping UTF-8 sequences whole. Joining and numbering
 * both shorten through fitName(), so the cutting rule lives in one place.
 */
#include "platform/device_names.h"

#include <algorithm>

namespace qv2 {

namespace {

// The bytes that open a UTF-8 sequence or stand alone (not 10xxxxxx continuation bytes).
bool startsCharacter(unsigned char c) {
    return (c & 0xC0u) != 0x80u;
}

std::string joined(std::string_view first, std::string_view second) {
    std::string name(first);
    name += ':';
    name += second;
    return name;
}

// The first part keeps at least this many bytes when the second part is long.
constexpr std::size_t MinFirstPart = 8;

} // namespace

std::string fitName(std::string_view name, std::size_t max) {
    if (name.size() <= max) return std::string(name);
    // name[cut] is the first byte dropped. If it continues a character, the cut moves back to that
    // character's start: a two-byte letter after "a", cut at 2, leaves "a".
    std::size_t cut = max;
    while (cut > 0 && !startsCharacter(static_cast<unsigned char>(name[cut]))) --cut;
    return std::string(name.substr(0, cut));
}

std::string joinName(std::string_view first, std::string_view second, std::size_t max) {
    if (first.size() + 1 + second.size() <= max) return joined(first, second);
    // With max 31 and a second part of 25 bytes, room is 5, raised to 8; the joined 34 bytes are
    // then cut to 31.
    const std::size_t room = max > second.size() + 1 ? max - second.size() - 1 : 0;
    const std::size_t keep = std::min(first.size(), std::max(room, MinFirstPart));
    std::string head = fitName(first, keep);
    while (!head.empty() && head.back() == ' ') head.pop_back();
    return fitName(joined(head, second), max);
}

void makeNamesUnique(std::vector<std::string>& names, std::size_t max) {
    // Only earlier names are compared, so the first holder keeps its name.
    for (std::size_t i = 1; i < names.size(); ++i) {
        const auto seenBefore = [&](const std::string& n) {
            return std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), n) !=
                   names.begin() + static_cast<std::ptrdiff_t>(i);
        };
        if (!seenBefore(names[i])) continue;
        const std::string base = names[i];
        for (unsigned n = 2;; ++n) {
            std::string suffix(1, ' ');
            suffix += std::to_string(n);
            // Cut from the base each time, so suffixes never pile up; with max 31, " 2" leaves 29
            // bytes.
            std::string candidate = fitName(base, max > suffix.size() ? max - suffix.size() : 0) + suffix;
            if (!seenBefore(candidate)) {
                names[i] = std::move(candidate);
                break;
            }
        }
    }
}

} // namespace qv2
