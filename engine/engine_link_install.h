// Start-up: the engine fills the table through which the song core calls it (core/engine_link.h).
#pragma once

namespace qv2 {

// Voices, mute and solo, routing, track rings, row pointers, the audio output and the instrument filter
// coefficients. The track-effect parameters fill their own entries.
void InstallEngineLink();

} // namespace qv2
