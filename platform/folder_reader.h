// Reading a folder for the browser: every entry with its raw name (bytes as the file system holds them) and
// its kind after links are followed. Nothing here opens a file, so a FIFO or a device never blocks.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv2 {

enum class FolderEntryKind { Folder, File, Other };

struct FolderEntry {
    std::string name; // raw bytes, not necessarily UTF-8
    FolderEntryKind kind;
};

// The entries of folder, "." and ".." left out, hidden ones included, in the order the system gives them.
// A link counts as what it points to; a broken link, a FIFO, a socket or a device is Other. Nothing when
// the folder cannot be listed.
std::optional<std::vector<FolderEntry>> ReadFolder(const std::string& folder);

// Whether folder holds a folder (links followed).
bool HoldsFolder(const std::string& folder);

// folder + "/" + name, without doubling a final "/".
std::string JoinPath(const std::string& folder, const std::string& name);

} // namespace qv2
