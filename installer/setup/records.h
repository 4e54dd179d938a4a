// The records an installation leaves: file types, the program key read back by the uninstaller, the help and
// uninstall entries, and the first values of the tracker's per-user settings.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "installer/setup/install_texts.h"
#include "installer/setup/setup_paths.h"
#include "platform/first_settings.h"
#include "platform/registry.h"

namespace qv2::setup {

inline constexpr std::string_view ProgramKeyPath = UserSettingsKeyPath;
inline constexpr std::string_view MakerKeyPath = "Software\\Tolvanix";
inline constexpr std::string_view ClassesKeyPath = "Software\\Classes";
inline constexpr std::string_view HelpKeyPath = "Software\\Microsoft\\Windows\\Help";
inline constexpr std::string_view CurrentVersionKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion";
inline constexpr std::string_view UninstallSubkey = "Uninstall\\Quorvalind 2.0";

// Shortcut bits of "InstalledShortcuts".
inline constexpr std::uint32_t ProgramsMenuBit = 1, StartMenuBit = 2, DesktopBit = 4;

struct RecordInputs {
    bool isAdmin = true;
    std::string registryPath; // the install folder
    std::uint32_t extensionsMask = 0;
    std::uint32_t shortcutsMask = 0;
    std::string startMenuPath;
    std::string newMenuFolder;
    std::filesystem::path toolsFolder; // where the uninstaller lives
    SetupLanguage language = SetupLanguage::English;
    bool colorScreen = true;
    bool comCtlOk = true;
};

// Writes every record of an installation (the user's first settings by WriteFirstSettings), updates the
// desktop's caches, then flushes the store. Failures are silent: a record that cannot be written is missing.
void WriteRegistry(RegistryStore& store, const SetupPaths& paths, const RecordInputs& in,
                   const std::function<void(const std::string&, const std::filesystem::path&)>& runTool);

} // namespace qv2::setup
