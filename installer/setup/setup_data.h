// Setup.dat: the table of the installation set that lies beside Setup. All numbers little-endian:
//   u32 needed bytes, u32 reserved, u16 folder count (0..8), char[16] per folder name,
//   u16 file count (0..16), then per file char[16] name and char[16] folder name.
// A name runs to its first zero byte (a 16-byte name has none). Nothing after the file table is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv2::setup {

inline constexpr std::size_t SetupNameSize = 16;
inline constexpr std::size_t MaxSetupFolders = 8;
inline constexpr std::size_t MaxSetupFiles = 16;
inline constexpr std::string_view SetupDataName = "Setup.dat";

struct SetupFile {
    std::string name;
    std::string folder; // empty: the install folder itself
    bool operator==(const SetupFile&) const = default;
};

struct SetupData {
    std::uint32_t needed = 0;
    std::uint32_t reserved = 0;
    std::vector<std::string> folders;
    std::vector<SetupFile> files;
    bool operator==(const SetupData&) const = default;
};

// A file name: not empty, no "/", "\" or control character, not "." or "..".
bool ValidSetupFileName(std::string_view name);
// A folder name: components separated by "\" or "/", none of them empty, "." or "..". The empty name
// (the install folder) is valid only in the file table.
bool ValidSetupFolderName(std::string_view name);
// The folder name as a relative path with "/" between its components.
std::filesystem::path SetupFolderPath(std::string_view name);

// The table, or nullopt when the bytes are short, a count is above its table or a name is invalid.
std::optional<SetupData> ParseSetupData(std::span<const unsigned char> bytes);
std::optional<SetupData> ReadSetupData(const std::filesystem::path& file);

// Why `data` cannot be written as a table (empty when it can): a name over 16 bytes or invalid, more than 8
// folders or 16 files, or two files with the same compressed name.
std::string SetupDataProblem(const SetupData& data);
// The table's bytes; folder names are stored with "\" between components. Only for data without a problem.
std::vector<unsigned char> SerializeSetupData(const SetupData& data);

// The name a shipped file has in the set: its last character replaced by "_".
std::string CompressedName(std::string_view name);

} // namespace qv2::setup
