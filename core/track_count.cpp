// Changing the number of song tracks: the mix buffers follow it, so the audio output is closed meanwhile.
#include <algorithm>

#include "core/play_control.h"
#include "core/services.h"
#include "core/song_ops.h"
#include "core/song_state.h"

namespace qv2 {

void SetTrackCount(u16 count) {
    if (count == NumTracks) return;
    count = std::clamp<u16>(count, 1, MaxSongTracks);
    WithOutputClosed(true, [count] {
        NumTracks = count;
        ui().tracksChanged();
    });
}

} // namespace qv2
