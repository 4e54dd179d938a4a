/*
 * Builds the ordered list of files that the extension host tries to load. ExtensionCandidates
 * picks the folders, ScanFolder walks each of them, and SortedEntries fixes the order, since a
 * directory iterator promises none. The list is not filtered by suffix; the loader asks
 * HasExtensionSuffix for each file.
 */
#include "app/extensions/extension_scan.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace qv2 {
namespace fs = std::filesystem;

namespace {

// The entries of a folder by name, compared byte for byte; none when it cannot be read.
std::vector<fs::path> SortedEntries(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    std::sort(entries.begin(), entries.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().native() < b.filename().native();
    });
    return entries;
}

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// With a folder "a" holding 2 and 1 beside the files "b" and "C", out receives C, a/1, a/2, b:
// capitals sort before small letters.
void ScanFolder(const fs::path& folder, std::vector<std::string>& out) {
    for (const fs::path& entry : SortedEntries(folder)) {
        if (!IsFolder(entry)) {
            out.push_back(entry.string());
            continue;
        }
        for (const fs::path& inner : SortedEntries(entry))
            if (!IsFolder(inner)) out.push_back(inner.string());
    }
}

} // namespace

// Folds only a to z by hand, so the locale plays no part: "x.QvX" passes, and a path shorter than
// four characters fails before any indexing.
bool HasExtensionSuffix(const std::string& path) {
    static constexpr char Suffix[] = ".QVX";
    constexpr std::size_t n = sizeof Suffix - 1;
    if (path.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = path[path.size() - n + i];
        const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        if (upper != Suffix[i]) return false;
    }
    return true;
}

std::vector<std::string> ExtensionCandidates(const std::string& appDir) {
    std::vector<std::string> out;
    if (appDir.empty()) return out;
    const fs::path base(appDir);
    const fs::path extensions = base / "Extensions";
    const fs::path vst = base / "CSource" / "VST";
    if (IsFolder(extensions)) ScanFolder(extensions, out);
    std::error_code ec;
    // Compares the folders themselves and not their spelling, so a link from one to the other
    // counts as the same. If vst does not exist the result is false, and the IsFolder test below
    // skips it.
    const bool same = IsFolder(extensions) && fs::equivalent(extensions, vst, ec);
    if (!same && IsFolder(vst)) ScanFolder(vst, out);
    return out;
}

} // namespace qv2
