/*
 * Closes the gap at the path's old place, or at the last entry for a new path, by shifting entries
 * down from the bottom up.
 */
#include "formats/modules/recent_files.h"

#include "core/config_state.h"
#include "core/services.h"

namespace qv2 {

void MoveToTopOfRecentFiles(std::string_view path) {
    int removed = MaxRecentFiles - 1;
    for (int i = MaxRecentFiles - 1; i >= 0; --i) {
        if (RecentFiles[i] == path) {
            removed = i;
            break;
        }
    }
    for (int i = removed; i > 0; --i) RecentFiles[i] = RecentFiles[i - 1];
    RecentFiles[0] = path;
    ui().buildRecentFilesMenu();
}

} // namespace qv2
