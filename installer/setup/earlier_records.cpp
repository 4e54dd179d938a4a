/*
 * Keeps two kinds of record under the program's registry key: a numbered subkey for each earlier
 * menu placement, and one value per MIME type holding the handler list that was replaced. Reading
 * hands them back as plain vectors, and RestoreReplacedHandlers turns the handler lists into
 * defaults again after dropping entries that no longer exist.
 */
#include "installer/setup/earlier_records.h"

#include <algorithm>

#include "installer/setup/desktop_entry.h"
#include "installer/setup/file_types.h"
#include "installer/setup/reg_values.h"

namespace qv2::setup {

namespace {

constexpr std::string_view EarlierMenusKey = "EarlierMenus";
constexpr std::string_view ReplacedHandlersKey = "ReplacedHandlers";

std::vector<std::string> SubkeyNames(const RegKey& key) {
    std::vector<std::string> names;
    std::string name;
    for (std::uint32_t i = 0; key.enumKey(i, name) == RegStatus::Success; ++i) names.push_back(name);
    return names;
}

std::vector<std::string> ValueNames(const RegKey& key) {
    std::vector<std::string> names;
    std::string name;
    for (std::uint32_t i = 0; key.enumValue(i, name, {}) == RegStatus::Success; ++i) names.push_back(name);
    return names;
}

// Tries each dash in turn as a folder boundary and recurses into the folders that exist:
// "a-b-c.desktop" may be found as a/b-c.desktop, a/b/c.desktop or a-b/c.desktop. With the
// error_code overloads a folder that cannot be examined counts as not there.
bool EntryUnder(const std::filesystem::path& folder, std::string_view id) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder / id, ec)) return true;
    // "kde-foo.desktop" may be kde/foo.desktop.
    for (auto dash = id.find('-'); dash != std::string_view::npos; dash = id.find('-', dash + 1)) {
        const std::filesystem::path sub = folder / id.substr(0, dash);
        if (std::filesystem::is_directory(sub, ec) && EntryUnder(sub, id.substr(dash + 1))) return true;
    }
    return false;
}

} // namespace

MenuPlacement ReadMenuPlacement(const RegKey& key) {
    return {ReadStringValue(key, "StartMenuPath").value_or(""),
            ReadStringValue(key, "NewMenuPath").value_or("")};
}

std::vector<MenuPlacement> ReadEarlierMenus(const RegKey& program) {
    std::vector<MenuPlacement> placements;
    RegKey earlier;
    if (program.openKey(EarlierMenusKey, RegAccess::Read, earlier) != RegStatus::Success) return placements;
    for (const auto& name : SubkeyNames(earlier)) {
        RegKey one;
        if (earlier.openKey(name, RegAccess::Read, one) == RegStatus::Success)
            placements.push_back(ReadMenuPlacement(one));
    }
    return placements;
}

// Must run before the new placement is stored, since it reads the old one from the program key. An
// empty StartMenuPath means there is nothing to keep.
void KeepEarlierMenu(const RegKey& program, const MenuPlacement& next) {
    const MenuPlacement stored = ReadMenuPlacement(program);
    if (stored.startMenuPath.empty() || stored == next) return;
    const auto listed = ReadEarlierMenus(program);
    if (std::find(listed.begin(), listed.end(), stored) != listed.end()) return;
    RegKey one;
    // Subkeys are numbered from 1, so with two listed the new one is "3".
    if (program.createKey(std::string(EarlierMenusKey) + "\\" + std::to_string(listed.size() + 1), one) !=
        RegStatus::Success)
        return;
    one.setString("StartMenuPath", stored.startMenuPath);
    if (!stored.newMenuFolder.empty()) one.setString("NewMenuPath", stored.newMenuFolder);
}

void RecordReplacedHandlers(const RegKey& program, const ReplacedHandlers& replaced) {
    // Returns before createKey, so that an installation that replaced nothing makes no empty
    // subkey.
    if (replaced.empty()) return;
    RegKey key;
    if (program.createKey(ReplacedHandlersKey, key) != RegStatus::Success) return;
    for (const auto& [type, handlers] : replaced) key.setString(type, handlers);
}

ReplacedHandlers ReadReplacedHandlers(const RegKey& program) {
    ReplacedHandlers replaced;
    RegKey key;
    if (program.openKey(ReplacedHandlersKey, RegAccess::Read, key) != RegStatus::Success) return replaced;
    for (const auto& type : ValueNames(key))
        if (auto handlers = ReadStringValue(key, type); handlers && !handlers->empty())
            replaced.emplace_back(type, std::move(*handlers));
    return replaced;
}

void RestoreReplacedHandlers(const SetupPaths& paths, const ReplacedHandlers& replaced) {
    for (const auto& [type, handlers] : replaced) {
        // Setup's own handler has to be out of mimeapps.list before this, or it would itself count
        // as the present default and block the restore.
        if (!MimeDefault(paths.mimeAppsList(), type).empty()) continue;
        const std::string listed = WithoutHandler(handlers, HandlerEntryName); // each entry ends in ";"
        std::string present;
        for (std::size_t start = 0; start < listed.size();) {
            // The ";" after each entry is what lets the loop end: without it end would be npos and
            // start would wrap to 0. For "a.desktop;b.desktop;" the first end is 9 and the next
            // start 10; if only b exists, present becomes "b.desktop;".
            const std::size_t end = listed.find(';', start);
            const std::string_view id = std::string_view(listed).substr(start, end - start);
            if (DesktopEntryExists(paths, id)) present += std::string(id) + ";";
            start = end + 1;
        }
        if (!present.empty() && EnsurePrivateFolder(paths.configHome))
            SetMimeDefault(paths.mimeAppsList(), type, present);
    }
}

bool DesktopEntryExists(const SetupPaths& paths, std::string_view id) {
    // The id is joined to folder names, so one that holds "/" or is a dot name is refused.
    if (id.find('/') != std::string_view::npos || id == "." || id == "..") return false;
    if (EntryUnder(paths.applications, id)) return true;
    return std::any_of(paths.dataDirs.begin(), paths.dataDirs.end(),
                       [&](const auto& dir) { return EntryUnder(dir / "applications", id); });
}

} // namespace qv2::setup
