// What a reinstall keeps of the installations before it, so that the uninstaller undoes all of them: the
// programs-menu folders an earlier installation put its links in, and the default handlers the installations
// replaced in the user's mimeapps.list (put back by the uninstaller when they still exist).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "installer/setup/setup_paths.h"
#include "platform/registry.h"

namespace qv2::setup {

// Where the programs-menu links of one installation lie: "StartMenuPath" and "NewMenuPath" of the program
// key. The links are in startMenuPath / newMenuFolder, and newMenuFolder (when not empty) was created there.
struct MenuPlacement {
    std::string startMenuPath;
    std::string newMenuFolder;
    bool operator==(const MenuPlacement&) const = default;
};

MenuPlacement ReadMenuPlacement(const RegKey& key);
// The placements of earlier installations, oldest first (subkey "EarlierMenus" of the program key).
std::vector<MenuPlacement> ReadEarlierMenus(const RegKey& program);
// Before the placement `next` replaces the stored one: the stored one joins the earlier placements unless it
// is `next` or listed already.
void KeepEarlierMenu(const RegKey& program, const MenuPlacement& next);

// A MIME type and the handler list (mimeapps.list syntax, "a.desktop;b.desktop;") that was its default.
using ReplacedHandlers = std::vector<std::pair<std::string, std::string>>;

// Records the handlers an installation replaced (subkey "ReplacedHandlers"); a type recorded before keeps
// its first record unless the installation replaced another handler of it.
void RecordReplacedHandlers(const RegKey& program, const ReplacedHandlers& replaced);
ReplacedHandlers ReadReplacedHandlers(const RegKey& program);
// Makes each recorded list the default of its type again, keeping only the handlers whose desktop entries
// exist, when the type has no default now (our handler was removed and the user chose no other).
void RestoreReplacedHandlers(const SetupPaths& paths, const ReplacedHandlers& replaced);

// True when a desktop entry of this id exists under an applications folder of the data folders (a "-" in the
// id may stand for a sub-folder).
bool DesktopEntryExists(const SetupPaths& paths, std::string_view id);

} // namespace qv2::setup
