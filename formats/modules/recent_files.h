// The recent-file list (RecentFiles, 16 entries, most recent first) as loading a module updates it.
#pragma once

#include <string_view>

namespace qv2 {

// Moves path to entry 0: the entry equal to it (the last one when several are; file names compare with their
// case, as the file system does), or else the last entry, leaves the list and the entries above it move down
// one place. Then the File menu is rebuilt.
void MoveToTopOfRecentFiles(std::string_view path);

} // namespace qv2
