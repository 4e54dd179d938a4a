// Stress modules for the players comparison: XM files of a given channel count, written by this program's
// own XM writer, every channel always sounding.
#pragma once

#include <string>

namespace qv2::bench {

// Builds an XM-mode song of `channels` channels (1..32, what the song holds) lasting at least `seconds`, and
// saves it as fileName. False when the channel count is out of range or the file cannot be written.
bool WriteStressXM(int channels, double seconds, const std::string& fileName);

} // namespace qv2::bench
