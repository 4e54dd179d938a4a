// The set maker: writes an installation set into a folder: the Setup program, Setup.dat, and every listed
// file compressed under its "_" name.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qv2::tools {

struct SetFile {
    std::filesystem::path source;
    std::string folder; // empty: the install folder
};

struct SetSpec {
    std::filesystem::path output;
    std::filesystem::path setupProgram;
    std::vector<std::string> folders;
    std::vector<SetFile> files;
};

// Makes the set; an empty text when it was written, else what is wrong (nothing is written then, unless
// the failure is in writing itself).
std::string MakeSetupSet(const SetSpec& spec);

} // namespace qv2::tools
