/*
 * Turns icon location strings into icon handles through a replaceable desktop object.
 * ReadShellIcons builds the table of locations, first from built-in defaults and then from
 * registry values, and LoadShellIcon splits one location and asks whichever desktop is installed
 * at that moment. The installed desktop is a single shared pointer that scoped objects swap and
 * restore, so nested scopes must end in the reverse order of their creation.
 */
#include "core/config_desktop.h"

#include <array>
#include <charconv>

#include "core/config_io.h"
#include "core/config_values.h"
#include "platform/registry.h"

namespace qv2 {

namespace {

ConfigDesktop defaultDesktop;
ConfigDesktop* installedDesktop = &defaultDesktop;

struct BuiltInShellIcon {
    int entry;
    const char* location;
};

// The system's own icons (this program's platform is of the later family, whose audio icons these are). The
// check for a DirectX control panel file in the system folder, which changed entry 10, has no counterpart
// here.
constexpr BuiltInShellIcon BuiltInShellIcons[] = {
    {0, "Shell32.dll,3"},   {1, "Shell32.dll,4"}, {2, "Explorer.exe,1"}, {3, "Shell32.dll,43"},
    {11, "Shell32.dll,40"}, {8, "MMSys.cpl,2"},   {9, "MMSys.cpl,21"},   {10, "MMSys.cpl,1"},
};

constexpr char SystemShellIconsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Icons";

} // namespace

ConfigDesktop& configDesktop() {
    return *installedDesktop;
}

ScopedConfigDesktop::ScopedConfigDesktop(ConfigDesktop& desktop) : saved_(installedDesktop) {
    installedDesktop = &desktop;
}
ScopedConfigDesktop::~ScopedConfigDesktop() {
    installedDesktop = saved_;
}

void ReadShellIcons() {
    for (auto& icon : ShellIcons) icon.clear();
    for (const auto& [entry, location] : BuiltInShellIcons) ShellIcons[entry] = location;
    RegKey system;
    if (registry().root(RegHive::LocalMachine).openKey(SystemShellIconsKey, RegAccess::Read, system) !=
        RegStatus::Success)
        return;
    if (auto text = ReadText(system, "3", PathValueBytes)) ShellIcons[0] = *text;
    if (auto text = ReadText(system, "4", PathValueBytes)) ShellIcons[1] = *text;
}

IconHandle LoadShellIcon(std::string_view spec, bool small) {
    const std::size_t comma = spec.find(',');
    if (comma == std::string_view::npos) return 0;
    const std::string_view number = spec.substr(comma + 1);
    // The whole text after the comma must be a number: "Shell32.dll,3" gives index 3, while
    // "Shell32.dll,3x" stops at the x and "Shell32.dll," parses nothing, so both return 0.
    int index = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
    if (ec != std::errc{} || end != number.data() + number.size()) return 0;
    const IconHandle icon = configDesktop().extractIcon(spec.substr(0, comma), index, small);
    // A desktop may answer 0 or 1 for no icon; folding both into 0 leaves callers one value to
    // test.
    return icon > 1 ? icon : 0;
}

} // namespace qv2
