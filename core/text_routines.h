// Text routines for file names, number fields and byte sizes. Paths in memory use "/"; file names are
// compared with their case, as the file system does.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/song_types.h"

namespace qv2 {

// Folder + base name + extension, with a base name written all in one case turned into "Xxxx" and an
// extension written all in upper case turned into lower case: "/songs/MY_SONG.XM" gives "/songs/My_song.xm".
std::string NiceFileName(std::string_view name);

// 1-based position of the last ".", "/" or "\" of s, scanning from the end; 0 when s has none.
// Callers look at the character found to tell an extension from a folder.
std::size_t ExtensionPos(std::string_view s);

// path relative to the folder base when path lies below it; otherwise path unchanged.
std::string MakeRelativePath(std::string_view base, std::string_view path);

// The digits of s, in order, read as a decimal number; 0 when there are none or they do not fit.
s32 DigitsToInt(std::string_view s);
// The same, negated when s begins with "-".
s32 DigitsToIntSigned(std::string_view s);

// value rounded to 7 significant digits, then written with `decimals` decimals, a point and thousands
// separators: FormatNumber(1234.56789, 4) is "1,234.5680". Whatever the locale.
std::string FormatNumber(long double value, int decimals);

// "1023 bytes", "1.00 kb", "1,536.50 Mb", "1.25 Gb" (French: octets, ko, Mo, Go, after Language). Sizes past
// 2 GB (export estimates) keep counting in Gb.
std::string FormatSize(s64 bytes);

// The four bytes in reverse order (big-endian file fields).
constexpr u32 Swap32(u32 v) {
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

} // namespace qv2
