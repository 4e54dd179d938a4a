// The folders Setup works with, read once from the environment (HOME, XDG_DATA_HOME, XDG_CONFIG_HOME,
// XDG_DATA_DIRS, QV2_REGISTRY_DIR), so that tests run it on a temporary HOME.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qv2::setup {

inline constexpr std::size_t MaxInstallPath = 255;

struct SetupPaths {
    std::filesystem::path home;
    std::filesystem::path dataHome;              // $XDG_DATA_HOME, else ~/.local/share: where programs go
    std::filesystem::path configHome;            // $XDG_CONFIG_HOME, else ~/.config
    std::filesystem::path registryFolder;        // the registry stand-in's folder
    std::filesystem::path applications;          // the programs menu and the start menu
    std::filesystem::path desktop;               // XDG_DESKTOP_DIR of user-dirs.dirs, else ~/Desktop
    std::filesystem::path toolsFolder;           // the maker's folder, where the uninstaller lives
    std::filesystem::path currentFolder;         // relative install paths start here
    std::vector<std::filesystem::path> dataDirs; // $XDG_DATA_DIRS: where other programs' entries lie

    static SetupPaths FromEnvironment();

    std::filesystem::path defaultInstallFolder() const { return dataHome / "Quorvalind"; }
    std::filesystem::path uninstaller() const { return toolsFolder / "QVUninst"; }
    std::filesystem::path uninstallerData() const { return toolsFolder / "QVUninst.dat"; }
    std::filesystem::path mimePackages() const { return dataHome / "mime" / "packages"; }
    std::filesystem::path appIcons() const { return dataHome / "icons/hicolor/scalable/apps"; }
    std::filesystem::path typeIcons() const { return dataHome / "icons/hicolor/scalable/mimetypes"; }
    std::filesystem::path mimeAppsList() const { return configHome / "mimeapps.list"; }
};

// The install folder a typed path names: "~" or "~/" at the start means the home folder, a relative path
// starts at the current folder, one trailing "/" is removed. Empty when the text has at most one character
// or the result is longer than MaxInstallPath bytes.
std::string InstallPathFromText(std::string_view text, const SetupPaths& paths);

// Creates `folder` and its missing parents with mode 0700; true when it exists as a folder afterwards.
bool EnsurePrivateFolder(const std::filesystem::path& folder);

// True when `path` is not a folder afterwards (it was removed, or never was one). A folder that stays
// (not empty, or not removable) gives false.
bool RemoveFolderIfEmpty(const std::filesystem::path& path);

} // namespace qv2::setup
