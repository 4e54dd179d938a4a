// Mute and solo of instruments, samples and tracks, and track routing: the audibility tables the player
// reads, derived from the On and Solo flags. User-interface thread; the voices that fall silent are stopped
// under the render gate.
#pragma once

namespace qv2 {

void ApplyInstrumentMuteSolo();
void ApplySampleMuteSolo();
void ApplyTrackMuteSolo();
// TrackReceivesInput from the tracks' outputs: a track receives input when a lower track of its group
// (song tracks, drum tracks) names it as its output.
void UpdateTrackRouting();

} // namespace qv2
