// Entering one library's table: each entry into the registry or menu list that its kind names.
#pragma once

#include "app/extensions/extension_host.h"

namespace qv2 {

// Entries 0..HighIndex in order; unknown kinds and entries of a full registry are ignored.
void EnterExtensionTable(const TExtensionTable& table, int slot, ExtensionMenus& menus);

} // namespace qv2
