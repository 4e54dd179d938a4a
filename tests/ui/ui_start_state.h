// The start state of the windows (see support/start_state.h), over start-up's: the key message, and the
// entries every window installs go back to their do-nothing defaults, the pattern fonts and the colour table
// of the 8-bit images and the cursor table to none.
#pragma once

#include "support/app_start_state.h"
#include "ui/main/drawing/cursors.h"
#include "ui/main/drawing/display_palette.h"
#include "ui/main/glyphs/pattern_fonts.h"
#include "ui/main/header/song_header.h"
#include "ui/main/input/key_state.h"
#include "ui/main/ui_entries.h"

namespace qv2::test {

class UiStartState {
public:
    UiStartState() { values_.keepAll(KeyScan, KeyRepeat, FollowGuard); }

    void restore() const {
        ResetEntries();
        // No pattern font is loaded and the 8-bit images' colour table is black until the main window is
        // made.
        PatternFonts() = PatternFontSet();
        ResetDisplayColorTable();
        ResetScreenCursors();
        values_.restore();
        app_.restore();
    }

private:
    AppStartState app_;
    StartValues values_;
};

} // namespace qv2::test
