#include "core/play_control.h"
#include "core/services.h"
#include "core/track_effect_link.h"

namespace qv2 {

void SetTrackEffectEnabled(u8 track, bool enabled) {
    const u8 flag = enabled ? 1 : 0;
    if (track >= NumMixTracks || TrackEffectEnabled[track] == flag) return;
    ui().busy(true); // closing and reopening the output takes a moment
    WithOutputClosed(false, [track, flag] { TrackEffectEnabled[track] = flag; });
    ui().busy(false);
    ui().effectViewsChanged(track);
}

} // namespace qv2
