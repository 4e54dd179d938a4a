/*
 * Turns the modification time that stat reports into a count of 100-nanosecond ticks and splits it
 * into low and high 32-bit halves.
 */
#include "formats/io/file_time.h"

#include <sys/stat.h>

namespace qv2 {

namespace {
constexpr s64 SecondsFrom1601To1970 = 11644473600;
constexpr s64 TicksPerSecond = 10000000;
} // namespace

std::optional<TFileTime> FileWriteTime(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    const s64 seconds = static_cast<s64>(st.st_mtim.tv_sec) + SecondsFrom1601To1970;
    // A time before 1601 would wrap round in the unsigned multiplication.
    if (seconds < 0) return TFileTime{0, 0};
    const u64 ticks = static_cast<u64>(seconds) * TicksPerSecond + static_cast<u64>(st.st_mtim.tv_nsec / 100);
    return TFileTime{static_cast<u32>(ticks), static_cast<u32>(ticks >> 32)};
}

} // namespace qv2
