/*
 * Turns the process environment into the folder set Setup and the uninstaller work with, and
 * offers helpers for a typed install path and for creating and removing folders. FromEnvironment
 * settles the home folder first, because the data, configuration and desktop folders fall back to
 * places under it and the applications and tools folders hang off the data folder.
 * InstallPathFromText later resolves typed text against the home and current folders of that set.
 * The folder helpers report trouble through their result, judged by what is on disk afterwards.
 */
#include "installer/setup/setup_paths.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/registry.h"

namespace qv2::setup {

namespace {

std::filesystem::path EnvFolder(const char* name, const std::filesystem::path& fallback) {
    const char* value = std::getenv(name);
    // The base-directory rules ignore a relative value.
    if (value && *value == '/') return value;
    return fallback;
}

// XDG_DESKTOP_DIR from user-dirs.dirs: a quoted value, "$HOME/" at its start expanded.
std::filesystem::path DesktopFolder(const std::filesystem::path& configHome,
                                    const std::filesystem::path& home) {
    // When the file is missing, the first getline fails at once and the "Desktop" fallback
    // applies.
    std::ifstream in(configHome / "user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        constexpr std::string_view key = "XDG_DESKTOP_DIR=";
        if (!line.starts_with(key)) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // All six characters of "$HOME/" are cut, because a rest that kept its "/" would be
        // absolute and replace `home` in the join. "$HOME/Bureau" becomes "<home>/Bureau".
        if (value.starts_with("$HOME/")) return home / value.substr(6);
        if (value == "$HOME") return home;
        if (value.starts_with("/")) return value;
    }
    return home / "Desktop";
}

// XDG_DATA_DIRS: its absolute entries, else the base-directory default.
std::vector<std::filesystem::path> DataDirs() {
    const char* value = std::getenv("XDG_DATA_DIRS");
    const std::string_view dirs = value && *value ? value : "/usr/local/share/:/usr/share/";
    std::vector<std::filesystem::path> out;
    // `start` may equal the size, which happens after a trailing ":". "/a:" yields "/a", then an
    // empty entry at 3 that the "/" test drops, and 4 ends the loop.
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string_view::npos) end = dirs.size();
        if (const auto dir = dirs.substr(start, end - start); dir.starts_with('/')) out.emplace_back(dir);
        start = end + 1;
    }
    return out;
}

} // namespace

SetupPaths SetupPaths::FromEnvironment() {
    SetupPaths p;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // getpwuid returns static storage that a later call may overwrite; the name is copied into
        // p.home before anything else runs.
        const passwd* pw = ::getpwuid(::getuid());
        home = pw ? pw->pw_dir : "/";
    }
    p.home = home;
    p.dataHome = EnvFolder("XDG_DATA_HOME", p.home / ".local/share");
    p.configHome = EnvFolder("XDG_CONFIG_HOME", p.home / ".config");
    p.registryFolder = RegistryStore::defaultFolder();
    p.applications = p.dataHome / "applications";
    p.desktop = DesktopFolder(p.configHome, p.home);
    p.toolsFolder = p.dataHome / "Tolvanix";
    p.dataDirs = DataDirs();
    std::error_code ec;
    p.currentFolder = std::filesystem::current_path(ec);
    return p;
}

std::string InstallPathFromText(std::string_view text, const SetupPaths& paths) {
    if (text.size() <= 1) return {};
    std::string path(text);
    if (path == "~")
        path = paths.home.string();
    else if (path.starts_with("~/"))
        path = (paths.home / path.substr(2)).string();
    else if (!path.starts_with("/"))
        path = (paths.currentFolder / path).string();
    // "~/" expands to the home folder with a "/" at its end, which goes here; the size test keeps
    // a bare "/" whole. The length limit applies to the expanded path, not to the typed text.
    if (path.size() > 1 && path.ends_with('/')) path.pop_back();
    if (path.size() > MaxInstallPath) return {};
    return path;
}

bool EnsurePrivateFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // Ends the recursion at the nearest folder that exists, whose mode stays as it is. Only
    // folders made here get 0700.
    if (std::filesystem::is_directory(folder, ec)) return true;
    if (folder.has_parent_path() && folder.parent_path() != folder &&
        !EnsurePrivateFolder(folder.parent_path()))
        return false;
    // EEXIST is no failure, since another process may have made the folder meanwhile. The check
    // below still refuses a plain file of that name.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return std::filesystem::is_directory(folder, ec);
}

bool RemoveFolderIfEmpty(const std::filesystem::path& path) {
    std::error_code ec;
    // The link itself is examined, so a symbolic link to a folder counts as no folder and stays in
    // place.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) return true;
    ::rmdir(path.c_str());
    return !std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

} // namespace qv2::setup
