/*
 * Recomputes the armed-tracks flag and pulls the cursor back inside the current layout.
 */
#include "core/pattern_edit_state.h"

#include <algorithm>

#include "core/pattern_columns.h"
#include "core/song_state.h"

namespace qv2 {

void UpdateAnyTrackArmed() {
    AnyTrackArmed = 0;
    for (int t = 0; t < NumTracks && t < MaxSongTracks; ++t)
        if (TrackArmed[t] != 0) AnyTrackArmed = 1;
}

void ClampCursorToLayout() {
    CursorColumn = static_cast<u16>(std::min<int>(CursorColumn, ColumnCount(ModuleMode == 1) - 1));
    // A song with no tracks counts as one here, so the cursor track becomes 0, not -1.
    CursorTrack = static_cast<u8>(std::min<int>(CursorTrack, std::max<int>(NumTracks, 1) - 1));
}

} // namespace qv2
