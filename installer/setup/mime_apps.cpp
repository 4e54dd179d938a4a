// mimeapps.list edits: a small model of the file's groups that keeps every line it does not change.
#include <fstream>
#include <string>
#include <vector>

#include "installer/setup/desktop_entry.h"
#include "installer/setup/file_types.h"

namespace qv2::setup {

namespace {

constexpr std::string_view DefaultGroup = "[Default Applications]";

// One header line and the lines up to the next header, kept as read so that untouched lines are
// written back unchanged.
struct Group {
    std::string header; // empty for the lines before the first group
    std::vector<std::string> lines;
};

std::vector<Group> ReadGroups(const std::filesystem::path& file) {
    // The first group always exists and has no header. A missing file therefore reads as one empty
    // group, which lets SetMimeDefault create the file.
    std::vector<Group> groups(1);
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("[")) {
            groups.push_back({line, {}});
        } else {
            groups.back().lines.push_back(line);
        }
    }
    return groups;
}

// Blank lines and comments do not count, so a group holding nothing else is taken as empty.
bool HasEntries(const Group& g) {
    for (const auto& line : g.lines)
        if (!line.empty() && !line.starts_with("#")) return true;
    return false;
}

bool WriteGroups(const std::filesystem::path& file, const std::vector<Group>& groups) {
    std::string text;
    for (const auto& g : groups) {
        if (!g.header.empty()) text += g.header + "\n";
        for (const auto& line : g.lines) text += line + "\n";
    }
    std::error_code ec;
    // Nothing but line ends left means the file is deleted. remove returns false without an error
    // when there was no file, and that counts as success too.
    if (text.find_first_not_of('\n') == std::string::npos) return std::filesystem::remove(file, ec) || !ec;
    return WriteFileWhole(file, text);
}

// The text before the first "=", not trimmed. A line without "=" gives an empty key and so matches
// no real MIME type.
std::string KeyOf(const std::string& line) {
    const auto eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

} // namespace

bool SetMimeDefault(const std::filesystem::path& file, std::string_view mimeType, std::string_view handler) {
    auto groups = ReadGroups(file);
    // Points into groups, so the vector must not grow once it is set. The push_back below runs
    // only while it is null, and the pointer is taken afterwards.
    Group* target = nullptr;
    for (auto& g : groups)
        if (g.header == DefaultGroup) target = &g;
    if (!target) {
        groups.push_back({std::string(DefaultGroup), {}});
        target = &groups.back();
    }
    const std::string line = std::string(mimeType) + "=" + std::string(handler);
    bool replaced = false;
    for (auto& l : target->lines) {
        // The whole line is replaced, including any other handlers it listed. A caller that wants
        // to keep those has to read MimeDefault first.
        if (KeyOf(l) == mimeType) {
            l = line;
            replaced = true;
        }
    }
    if (!replaced) {
        // Before the blank lines that end the group.
        auto at = target->lines.end();
        while (at != target->lines.begin() && (at - 1)->empty()) --at;
        target->lines.insert(at, line);
    }
    return WriteGroups(file, groups);
}

// "a.desktop;;b.desktop" without "a.desktop" gives "b.desktop;". The last entry needs no ";" in
// the input but gets one in the result.
std::string WithoutHandler(std::string_view values, std::string_view handler) {
    std::string kept;
    std::size_t start = 0;
    while (start < values.size()) {
        auto end = values.find(';', start);
        if (end == std::string_view::npos) end = values.size();
        const std::string_view v = values.substr(start, end - start);
        if (!v.empty() && v != handler) kept += std::string(v) + ";";
        start = end + 1;
    }
    return kept;
}

std::string MimeDefault(const std::filesystem::path& file, std::string_view mimeType) {
    for (const auto& g : ReadGroups(file)) {
        if (g.header != DefaultGroup) continue;
        // The key matched, so the character after it is the "=" that the + 1 skips.
        for (const auto& line : g.lines)
            if (KeyOf(line) == mimeType) return line.substr(mimeType.size() + 1);
    }
    return {};
}

bool RemoveMimeHandler(const std::filesystem::path& file, std::string_view handler,
                       std::string_view mimeType) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    auto groups = ReadGroups(file);
    bool changed = false;
    // Every group with a header is searched, not just the defaults, so associations listed
    // elsewhere in the file lose the handler too.
    for (auto& g : groups) {
        if (g.header.empty()) continue;
        for (auto it = g.lines.begin(); it != g.lines.end();) {
            if (KeyOf(*it) != mimeType) {
                ++it;
                continue;
            }
            const std::string values = it->substr(mimeType.size() + 1);
            const std::string kept = WithoutHandler(values, handler);
            // Both sides go through WithoutHandler, so they differ only if the handler was listed.
            // Comparing with the raw value would see a change in "x.desktop" merely for its
            // missing ";".
            if (kept == WithoutHandler(values, {})) { // our handler is not named
                ++it;
                continue;
            }
            changed = true;
            if (kept.empty()) {
                it = g.lines.erase(it);
            } else {
                *it++ = std::string(mimeType) + "=" + kept;
            }
        }
    }
    // Without a match the file is not rewritten at all.
    if (!changed) return true;
    // Lines before the first group have no header and are kept even if they are only comments.
    std::erase_if(groups, [](const Group& g) { return !g.header.empty() && !HasEntries(g); });
    return WriteGroups(file, groups);
}

} // namespace qv2::setup
