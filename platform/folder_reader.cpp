/*
 * Lists a folder through opendir and readdir and sorts each entry into folder, file or other.
 * ReadFolder collects every entry, while HoldsFolder walks the same way but stops at the first
 * folder. Both take the kind from the directory entry when it tells one, and pay for a stat of the
 * joined path only when it does not.
 */
#include "platform/folder_reader.h"

#include <cstring>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace qv2 {

// An empty folder gives a path from the root: "" and "a" make "/a", just as "/" and "a" do.
std::string JoinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

namespace {

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

bool dotOrDotDot(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

FolderEntryKind kindOf(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a folder is a Folder; a link to nothing fails here and is
    // Other.
    if (::stat(path.c_str(), &st) != 0) return FolderEntryKind::Other;
    if (S_ISDIR(st.st_mode)) return FolderEntryKind::Folder;
    if (S_ISREG(st.st_mode)) return FolderEntryKind::File;
    return FolderEntryKind::Other;
}

// The kind the directory entry tells; a link, or a file system that does not tell, needs the stat.
FolderEntryKind kindOf(const std::string& folder, const dirent& e) {
    switch (e.d_type) {
    case DT_DIR: return FolderEntryKind::Folder;
    case DT_REG: return FolderEntryKind::File;
    case DT_FIFO:
    case DT_SOCK:
    case DT_CHR:
    case DT_BLK: return FolderEntryKind::Other;
    default: return kindOf(JoinPath(folder, e.d_name));
    }
}

} // namespace

std::optional<std::vector<FolderEntry>> ReadFolder(const std::string& folder) {
    const DirHandle dir(::opendir(folder.c_str()));
    if (!dir) return std::nullopt;
    std::vector<FolderEntry> entries;
    while (const dirent* e = ::readdir(dir.get())) {
        if (dotOrDotDot(e->d_name)) continue;
        // The name is copied because the next readdir may overwrite the entry.
        entries.push_back({std::string(e->d_name), kindOf(folder, *e)});
    }
    return entries;
}

bool HoldsFolder(const std::string& folder) {
    const DirHandle dir(::opendir(folder.c_str()));
    if (!dir) return false;
    while (const dirent* e = ::readdir(dir.get())) {
        if (dotOrDotDot(e->d_name)) continue;
        if (kindOf(folder, *e) == FolderEntryKind::Folder) return true;
    }
    return false;
}

} // namespace qv2
