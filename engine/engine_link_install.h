// Start-up: the engine fills the table through which the song core calls it (core/engine_link.h).
#pragma once

namespace qv2 {

// Voices, mute and solo, routing, track rings, row pointers and the audio output. The instrument filter
// coefficients and the track-effect parameters fill their own entries.
void InstallEngineLink();

} // namespace qv2
