/*
 * Changes the arm, mute and solo state that the tracks share with the engine and the displays.
 */
#include "ui/main/displays/logo_actions.h"

#include "core/engine_link.h"
#include "core/pattern_edit_state.h"
#include "core/services.h"
#include "core/song_state.h"
#include "engine/track_toggle.h"

namespace qv2 {

void ToggleTrackArmed(int track) {
    if (track < 0 || track >= NumTracks || track >= MaxSongTracks) return;
    TrackArmed[track] ^= 1;
    UpdateAnyTrackArmed();
    ui().trackHeadersChanged();
}

void MuteOrSoloTrack(int track) {
    bool soloed = false;
    for (int t = 0; t < NumTracks && t < MaxSongTracks; ++t) soloed = soloed || TrackSettings[t].Solo != 0;
    // The master's Solo flag and a soloed song track are both needed; with either one missing, the
    // press mutes.
    if (soloed && TrackSettings[MasterTrack].Solo != 0)
        ToggleSolo(track);
    else
        ToggleMute(track);
}

void SoloOrResetTrack(int track) {
    // With drums on, the range reaches past the song tracks to the drum tracks.
    const int last = DrumsEnabled != 0 ? NumMixTracks : MaxSongTracks;
    bool inaudible = false;
    for (int t = 0; t < last; ++t) inaudible = inaudible || TrackAudible[t] == 0;
    if (!inaudible) {
        ToggleSolo(track);
        return;
    }
    for (int t = 0; t < last; ++t) {
        TrackSettings[t].On = 1;
        TrackSettings[t].Solo = 0;
    }
    TrackSettings[MasterTrack].On = 1;
    TrackSettings[MasterTrack].Solo = 0;
    // The flags above were written directly, so the engine is told once, after the last of them.
    engineLink().applyTrackMuteSolo();
}

} // namespace qv2
