// The compressor of the installation set: the format that LzCopy (platform/lz_file.h) expands, with greedy
// longest matches of 3..18 bytes over the bytes already written.
#pragma once

#include <span>
#include <vector>

namespace qv2::tools {

// The header with mode "A", `lastChar` as the name's missing character and the data's length, then the
// stream. Data of 4 GiB or more cannot be described by the header: the caller refuses it.
std::vector<unsigned char> LzCompress(std::span<const unsigned char> data, unsigned char lastChar);

} // namespace qv2::tools
