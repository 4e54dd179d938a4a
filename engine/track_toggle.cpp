#include "engine/track_toggle.h"

#include "core/song_state.h"
#include "engine/mute_solo.h"
#include "engine/voice_control.h"

namespace qv2 {

namespace {

// The tracks with a mixer column, song tracks first.
template <typename F>
void forEachColumnTrack(F f) {
    for (int t = 0; t < NumTracks && t < MaxSongTracks; ++t) f(t);
    if (DrumsEnabled == 0) return;
    for (int t = FirstDrumTrack; t < FirstDrumTrack + NumDrumTracks; ++t) f(t);
}

} // namespace

bool TrackHasColumn(int track) {
    if (track >= 0 && track < MaxSongTracks) return track < NumTracks;
    return DrumsEnabled != 0 && track >= FirstDrumTrack && track < FirstDrumTrack + NumDrumTracks;
}

void ToggleMute(int track) {
    if (!TrackHasColumn(track)) return;
    TTrackSettings& s = TrackSettings[track];
    s.On = s.On != 0 ? 0 : 1;
    if (s.On == 0 && TrackAudible[track] != 0 && s.Solo == 0) StopTrackVoices(track);
    ApplyTrackMuteSolo();
}

void ToggleSolo(int track) {
    if (!TrackHasColumn(track)) return;
    u8& soloMode = TrackSettings[MasterTrack].Solo;
    if (soloMode == 0) forEachColumnTrack([](int t) { TrackSettings[t].Solo = 0; });
    TrackSettings[track].Solo = TrackSettings[track].Solo != 0 ? 0 : 1;
    bool any = false;
    forEachColumnTrack([&any](int t) { any = any || TrackSettings[t].Solo != 0; });
    soloMode = any ? 1 : 0;
    // Leaving solo mode makes every track audible again by its On byte: nothing needs to fall silent.
    if (any)
        forEachColumnTrack([](int t) {
            if (TrackAudible[t] != 0 && TrackSettings[t].Solo == 0) StopTrackVoices(t);
        });
    ApplyTrackMuteSolo();
}

} // namespace qv2
