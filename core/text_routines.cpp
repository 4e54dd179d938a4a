/*
 * Formats and parses short texts: file names, paths, digit fields, numbers and sizes. The letter
 * tests know only ASCII, so accented bytes pass through unchanged and do not count as upper or
 * lower case. FormatNumber and FormatSize let printf do the rounding and then share one routine
 * that groups the thousands.
 */
#include "core/text_routines.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/config_state.h"

namespace qv2 {

namespace {

bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}
char toUpper(char c) {
    return isLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
char toLower(char c) {
    return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

// Also true for a text without letters, such as "01", which therefore counts as all upper and all
// lower case at once.
bool noLower(std::string_view s) {
    return std::none_of(s.begin(), s.end(), isLower);
}
bool noUpper(std::string_view s) {
    return std::none_of(s.begin(), s.end(), isUpper);
}

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// Inserts thousands separators into the integer part of a plain decimal number.
std::string groupThousands(const std::string& number) {
    // Without a point, dot becomes the length, and the last substr then adds nothing.
    const std::size_t dot = std::min(number.find('.'), number.size());
    const std::size_t first = (!number.empty() && number[0] == '-') ? 1 : 0;
    std::string out = number.substr(0, first);
    for (std::size_t i = first; i < dot; ++i) {
        // A comma goes where a multiple of three digits remains before the point: "1234567.5" has
        // its point at 7, so commas precede indexes 1 and 4. The i > first test prevents "-,123".
        if (i > first && (dot - i) % 3 == 0) out += ',';
        out += number[i];
    }
    out += number.substr(dot);
    return out;
}

} // namespace

std::string NiceFileName(std::string_view name) {
    std::size_t baseStart = 0;
    for (std::size_t i = name.size(); i > 0; --i) {
        if (isSeparator(name[i - 1])) {
            baseStart = i;
            break;
        }
    }
    // A point before baseStart belongs to a folder: "/a.b/song" has no extension.
    const std::size_t dot = name.rfind('.');
    const std::size_t extStart = (dot != std::string_view::npos && dot >= baseStart) ? dot : name.size();

    std::string out(name.substr(0, baseStart));
    std::string base(name.substr(baseStart, extStart - baseStart));
    std::string ext(name.substr(extStart));
    // A base name in mixed case is kept, since its capitals may be deliberate.
    if (!base.empty() && (noLower(base) || noUpper(base))) {
        base[0] = toUpper(base[0]);
        std::transform(base.begin() + 1, base.end(), base.begin() + 1, toLower);
    }
    if (noLower(ext)) std::transform(ext.begin(), ext.end(), ext.begin(), toLower);
    return out + base + ext;
}

std::size_t ExtensionPos(std::string_view s) {
    // i runs one above the index, so the unsigned counter stops at 0 without wrapping, and the
    // result is also the index just after the character found.
    for (std::size_t i = s.size(); i > 0; --i) {
        const char c = s[i - 1];
        if (c == '.' || isSeparator(c)) return i;
    }
    return 0;
}

std::string MakeRelativePath(std::string_view base, std::string_view path) {
    if (base.empty() || base.size() > path.size()) return std::string(path);
    std::string folder(base);
    // The closing slash makes the match end at a folder boundary, so that "/songs" does not match
    // "/songs2/a.xm".
    if (folder.back() != '/') folder += '/';
    if (path.substr(0, folder.size()) == folder) return std::string(path.substr(folder.size()));
    return std::string(path);
}

s32 DigitsToInt(std::string_view s) {
    s64 value = 0;
    bool any = false;
    for (char c : s) {
        // Other characters are skipped and do not end the number: "12a3" reads as 123.
        if (c < '0' || c > '9') continue;
        any = true;
        value = value * 10 + (c - '0');
        // Tested after each digit, so a long run of digits cannot overflow the 64-bit value.
        if (value > std::numeric_limits<s32>::max()) return 0;
    }
    return any ? static_cast<s32>(value) : 0;
}

s32 DigitsToIntSigned(std::string_view s) {
    const s32 v = DigitsToInt(s);
    // Only a minus in first place counts: " -5" gives 5. The negation cannot overflow, as v is at
    // most 2147483647.
    return (!s.empty() && s[0] == '-') ? -v : v;
}

std::string FormatNumber(long double value, int decimals) {
    char text[64];
    // Seven significant digits first (the scientific form rounds to them), then the fixed decimals.
    std::snprintf(text, sizeof text, "%.6Le", value);
    // Reading the text back drops the digits past the seventh: 1234567.89 becomes 1.234568e+06 and
    // ends as "1,234,568.0000" with four decimals.
    const long double rounded = std::strtold(text, nullptr);
    std::snprintf(text, sizeof text, "%.*Lf", std::clamp(decimals, 0, 18), rounded);
    return groupThousands(text);
}

std::string FormatSize(s64 bytes) {
    const bool french = Language == 0;
    if (bytes < 1024) return std::to_string(bytes) + (french ? " octets" : " bytes");

    struct Unit {
        double divisor;
        const char* french;
        const char* english;
    };
    static constexpr Unit units[] = {
        {1024.0, " ko", " kb"},
        {1048576.0, " Mo", " Mb"},
        {1073741824.0, " Go", " Gb"},
    };
    const Unit* unit = &units[2];
    // The unit follows the byte count, not the rounded quotient, so 1048575 bytes show as
    // "1,024.00 kb".
    if (bytes < 1048576)
        unit = &units[0];
    else if (bytes < 1073741824)
        unit = &units[1];

    // Two decimals, halves to even (the quotient is exact in binary, so printf rounds it exactly).
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(bytes) / unit->divisor);
    return groupThousands(text) + (french ? unit->french : unit->english);
}

} // namespace qv2
