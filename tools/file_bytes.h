// A whole file read in one call (the tools read programs of tens of megabytes).
#pragma once

#include <filesystem>
#include <fstream>
#include <vector>

namespace qv2::tools {

// False when the file cannot be opened or read whole.
inline bool ReadFileBytes(const std::filesystem::path& file, std::vector<unsigned char>& out) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size));
    return in.gcount() == static_cast<std::streamsize>(size);
}

} // namespace qv2::tools
