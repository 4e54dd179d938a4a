// The start state of start-up and the extension host (see start_state.h), over the file formats': every
// extension unloaded (which puts the registries back), the program folder and the start-up flag as they were.
#pragma once

#include "app/app_state.h"
#include "app/extensions/extension_host.h"
#include "support/formats_start_state.h"

namespace qv2::test {

class AppStartState {
public:
    AppStartState() {
        values_.keepAll(AppStarted);
        values_.keepThrough([] { return AppDir(); }, [](const std::string& dir) { SetAppDir(dir); });
    }

    void restore() const {
        UnloadExtensions();
        values_.restore();
        formats_.restore();
    }

private:
    FormatsStartState formats_;
    StartValues values_;
};

} // namespace qv2::test
