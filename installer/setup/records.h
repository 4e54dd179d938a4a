// The records an installation leaves: file types, the program key read back by the uninstaller, the help and
// uninstall entries, and the first values of the tracker's per-user settings.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "installer/setup/install_texts.h"
#include "installer/setup/setup_paths.h"
#include "platform/registry.h"

namespace qv2::setup {

inline constexpr std::string_view ProgramKeyPath = "Software\\Tolvanix\\Quorvalind";
inline constexpr std::string_view MakerKeyPath = "Software\\Tolvanix";
inline constexpr std::string_view ClassesKeyPath = "Software\\Classes";
inline constexpr std::string_view HelpKeyPath = "Software\\Microsoft\\Windows\\Help";
inline constexpr std::string_view CurrentVersionKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion";
inline constexpr std::string_view UninstallSubkey = "Uninstall\\Quorvalind 2.0";

inline constexpr std::size_t OptionsSize = 16;
inline constexpr std::size_t DisplaySize = 20;
inline constexpr std::size_t ColorCount = 16;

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

// The default bytes of the per-user "Options" and "Display" values and the two colour tables.
std::array<std::uint8_t, OptionsSize> DefaultOptions();
std::array<std::uint8_t, DisplaySize> DefaultDisplay(bool colorScreen, bool comCtlOk);
extern const std::uint32_t DefaultColorTable[ColorCount];
extern const std::uint32_t QuorvalindColorTable[ColorCount];

// Writes every record of an installation, updates the desktop's caches, then flushes the store. Failures are
// silent: a record that cannot be written is missing.
void WriteRegistry(RegistryStore& store, const SetupPaths& paths, const RecordInputs& in,
                   const std::function<void(const std::string&, const std::filesystem::path&)>& runTool);

} // namespace qv2::setup
