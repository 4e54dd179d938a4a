// What a press on the track scopes does to the tracks: arm for recording, mute or solo, and solo-or-reset.
#pragma once

namespace qv2 {

// Arms or disarms a song track for multi-track recording; the track headers are drawn again.
void ToggleTrackArmed(int track);
// A plain left press: the solo toggles while solo mode is on with a soloed song track, else the mute.
void MuteOrSoloTrack(int track);
// When any track (song tracks, drum tracks with drums on) is inaudible, every one and the master get On 1
// and Solo 0; otherwise the track's solo toggles.
void SoloOrResetTrack(int track);

} // namespace qv2
