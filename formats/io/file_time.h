// File times in the form the song keeps them: 100-nanosecond intervals since 1601-01-01 (UTC).
#pragma once

#include <optional>
#include <string>

#include "core/song_types.h"

namespace qv2 {

// The last-write time of the file; nullopt when the system cannot give it.
std::optional<TFileTime> FileWriteTime(const std::string& path);

} // namespace qv2
