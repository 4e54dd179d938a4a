#include "core/pattern_edit_state.h"

#include "core/song_state.h"

namespace qv2 {

void UpdateAnyTrackArmed() {
    AnyTrackArmed = 0;
    for (int t = 0; t < NumTracks && t < MaxSongTracks; ++t)
        if (TrackArmed[t] != 0) AnyTrackArmed = 1;
}

} // namespace qv2
