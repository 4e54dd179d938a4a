// The uninstaller: Setup started as QVUninst. It asks once, removes what the installation put in place
// (files, file types, keys, shortcuts, desktop entries), reports, and deletes itself.
#pragma once

#include "installer/setup/install_texts.h"
#include "installer/setup/setup_system.h"

namespace qv2::setup {

// The language of the installation the uninstaller removes (English when none is recorded).
SetupLanguage InstalledLanguage(RegistryStore& store);

// The whole run; returns the process's exit code (0).
int Uninstall(SetupContext& context);

} // namespace qv2::setup
