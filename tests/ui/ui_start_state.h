// The start state of the windows (see support/start_state.h), over the formats': the key message, and the
// entries every window installs go back to their do-nothing defaults.
#pragma once

#include "support/formats_start_state.h"
#include "ui/main/input/key_state.h"
#include "ui/main/ui_entries.h"

namespace qv2::test {

class UiStartState {
public:
    UiStartState() { values_.keepAll(KeyScan, KeyRepeat); }

    void restore() const {
        ResetEntries();
        values_.restore();
        formats_.restore();
    }

private:
    FormatsStartState formats_;
    StartValues values_;
};

} // namespace qv2::test
