// Mute and solo switches of one track, as the mixer and the pattern editor's track headers toggle them.
// User-interface thread.
#pragma once

namespace qv2 {

// Flips the track's On byte; a track that this mutes while it was audible and not soloed falls silent at
// once. Tracks without a mixer column (song tracks from NumTracks on, drum tracks while the drums are off)
// are left.
void ToggleMute(int track);
// Flips the track's Solo byte. With solo mode off, every solo is cleared first; solo mode then follows
// whether any track is soloed, and every audible track left unsoloed falls silent.
void ToggleSolo(int track);
// The track has a mixer column: a song track below NumTracks, or a drum track while the drums are on.
bool TrackHasColumn(int track);

} // namespace qv2
