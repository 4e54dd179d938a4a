/*
 * Converts the setup table between its stored bytes and SetupData, and holds the rules for the
 * names in it. Reading rejects the whole table at the first count or name that breaks a rule.
 * Writing checks nothing, so whoever builds a table should ask SetupDataProblem first. Folder
 * names keep "\" as separator in the data and become real paths only in SetupFolderPath.
 */
#include "installer/setup/setup_data.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace qv2::setup {

namespace {

// The largest table the layout allows; a file longer than this is read only that far.
constexpr std::size_t MaxTableSize =
    4 + 4 + 2 + MaxSetupFolders * SetupNameSize + 2 + MaxSetupFiles * 2 * SetupNameSize;

// A cursor over bytes it does not own, which must outlive it. Each read checks the remaining
// length first, and on failure leaves both the position and the output as they were. pos_ thus
// never passes the end, and the subtraction in have cannot wrap.
class TableReader {
public:
    explicit TableReader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    bool u32(std::uint32_t& v) {
        if (!have(4)) return false;
        // Lowest byte first: 01 02 00 00 reads as 513. The top byte is cast before the shift
        // because it could otherwise reach the sign bit of an int.
        v = bytes_[pos_] | (bytes_[pos_ + 1] << 8) | (bytes_[pos_ + 2] << 16) |
            (static_cast<std::uint32_t>(bytes_[pos_ + 3]) << 24);
        pos_ += 4;
        return true;
    }
    bool u16(std::size_t& v) {
        if (!have(2)) return false;
        v = bytes_[pos_] | (bytes_[pos_ + 1] << 8);
        pos_ += 2;
        return true;
    }
    bool name(std::string& out) {
        if (!have(SetupNameSize)) return false;
        const auto* begin = bytes_.data() + pos_;
        // A name ends at the first zero or at the end of its field, so one that fills the field
        // has no terminator.
        out.assign(begin, std::find(begin, begin + SetupNameSize, 0));
        pos_ += SetupNameSize;
        return true;
    }

private:
    bool have(std::size_t n) const { return bytes_.size() - pos_ >= n; }
    std::span<const unsigned char> bytes_;
    std::size_t pos_ = 0;
};

bool ValidComponent(std::string_view c) {
    if (c.empty() || c == "." || c == "..") return false;
    // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
    // control characters, which would refuse accented names.
    return std::none_of(c.begin(), c.end(),
                        [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F; });
}

std::vector<std::string_view> Components(std::string_view name) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The extra turn at i == size adds the last part. Empty parts are kept on purpose: "\bin"
    // gives "" and "bin", and the empty one makes ValidSetupFolderName refuse the name.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '\\' || name[i] == '/') {
            parts.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

void PutU32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Only the low 16 bits are stored, so the counts must be within their limits before this.
void PutU16(std::vector<unsigned char>& out, std::size_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

// Fills the field up with zeros and cuts a longer name without notice; SetupDataProblem reports
// such names.
void PutName(std::vector<unsigned char>& out, std::string_view name) {
    unsigned char field[SetupNameSize] = {};
    std::copy_n(name.begin(), std::min(name.size(), SetupNameSize), field);
    out.insert(out.end(), std::begin(field), std::end(field));
}

} // namespace

// Both separators are refused, even "\", which the file system here would accept as an ordinary
// character.
bool ValidSetupFileName(std::string_view name) {
    return ValidComponent(name) && name.find_first_of("/\\") == std::string_view::npos;
}

bool ValidSetupFolderName(std::string_view name) {
    const auto parts = Components(name);
    return std::all_of(parts.begin(), parts.end(), ValidComponent);
}

// Turns "a\b" into a/b; an empty name gives an empty path, meaning the install folder itself.
// Nothing is checked here, a ".." would go through, so the name must have passed
// ValidSetupFolderName.
std::filesystem::path SetupFolderPath(std::string_view name) {
    std::filesystem::path path;
    if (name.empty()) return path;
    for (auto part : Components(name)) path /= std::string(part);
    return path;
}

std::optional<SetupData> ParseSetupData(std::span<const unsigned char> bytes) {
    TableReader in(bytes);
    SetupData data;
    std::size_t folders = 0, files = 0;
    // The counts are compared with their limits before the resizes, so a damaged table cannot ask
    // for a huge allocation. Bytes after the last file are ignored.
    if (!in.u32(data.needed) || !in.u32(data.reserved) || !in.u16(folders) || folders > MaxSetupFolders)
        return std::nullopt;
    // The table's folder separator is "\"; a "/" read in a folder name is taken as one too, and kept as "\",
    // so that a table reads back as it is written.
    const auto separators = [](std::string& name) { std::replace(name.begin(), name.end(), '/', '\\'); };
    data.folders.resize(folders);
    for (auto& folder : data.folders) {
        if (!in.name(folder) || !ValidSetupFolderName(folder)) return std::nullopt;
        separators(folder);
    }
    if (!in.u16(files) || files > MaxSetupFiles) return std::nullopt;
    data.files.resize(files);
    for (auto& file : data.files) {
        if (!in.name(file.name) || !in.name(file.folder) || !ValidSetupFileName(file.name))
            return std::nullopt;
        // A file may have an empty folder, which puts it directly in the install folder; an entry
        // of the folder list may not be empty.
        if (!file.folder.empty() && !ValidSetupFolderName(file.folder)) return std::nullopt;
        separators(file.folder);
    }
    return data;
}

std::optional<SetupData> ReadSetupData(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes(MaxTableSize);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A table shorter than the buffer sets the fail bit in the normal case, so only bad() is an
    // error. gcount tells how much was really read.
    if (in.bad()) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return ParseSetupData(bytes);
}

// Returns the first problem found as text for the user, or an empty string when the table can be
// written.
std::string SetupDataProblem(const SetupData& data) {
    if (data.folders.size() > MaxSetupFolders)
        return "more than " + std::to_string(MaxSetupFolders) + " folders (" +
               std::to_string(data.folders.size()) + ")";
    if (data.files.size() > MaxSetupFiles)
        return "more than " + std::to_string(MaxSetupFiles) + " files (" + std::to_string(data.files.size()) +
               ")";
    const auto tooLong = [](const std::string& n) { return n.size() > SetupNameSize; };
    for (const auto& folder : data.folders) {
        if (tooLong(folder)) return "folder name \"" + folder + "\" is over 16 bytes";
        if (!ValidSetupFolderName(folder)) return "folder name \"" + folder + "\" is not valid";
    }
    std::set<std::string> compressed;
    for (const auto& file : data.files) {
        if (tooLong(file.name)) return "file name \"" + file.name + "\" is over 16 bytes";
        if (tooLong(file.folder)) return "folder name \"" + file.folder + "\" is over 16 bytes";
        if (!ValidSetupFileName(file.name)) return "file name \"" + file.name + "\" is not valid";
        if (!file.folder.empty() && !ValidSetupFolderName(file.folder))
            return "folder name \"" + file.folder + "\" is not valid";
        // Only the last character differs between some names: "a.dll" and "a.dlx" both become
        // "a.dl_", and one source file cannot serve two targets.
        if (!compressed.insert(CompressedName(file.name)).second)
            return "two files are compressed under the same name \"" + CompressedName(file.name) + "\"";
    }
    return {};
}

std::vector<unsigned char> SerializeSetupData(const SetupData& data) {
    // Takes its argument by value, so the caller's data keeps its own separators.
    const auto stored = [](std::string name) {
        std::replace(name.begin(), name.end(), '/', '\\');
        return name;
    };
    std::vector<unsigned char> out;
    PutU32(out, data.needed);
    PutU32(out, data.reserved);
    PutU16(out, data.folders.size());
    for (const auto& folder : data.folders) PutName(out, stored(folder));
    PutU16(out, data.files.size());
    for (const auto& file : data.files) {
        PutName(out, file.name);
        PutName(out, stored(file.folder));
    }
    return out;
}

// The last byte becomes "_", with or without an extension: "setup.exe" gives "setup.ex_" and
// "README" gives "READM_". An empty name stays empty.
std::string CompressedName(std::string_view name) {
    std::string out(name);
    if (!out.empty()) out.back() = '_';
    return out;
}

} // namespace qv2::setup
