// Mixing one chunk of the render loop: every present track's voices into its ring, the instrument filter and
// the track effect, routing into a higher track or the master, peaks and the ring advance.
#pragma once

#include "core/song_types.h"
#include "qv2/extension.h"

namespace qv2 {

// The frames of the next chunk: at most `callFramesLeft`, the rest of the tick and every present track's
// ring rest, so no chunk crosses a tick boundary or a ring end. Notes each track's scope position.
u32 NextChunkFrames(u32 callFramesLeft);

// Mixes ChunkFrames frames; `master` is the master buffer at the chunk's first frame.
void MixChunk(const TMixRoutine* routines, s32* master);

// Raises a track's peak to the largest left sample among every 32nd frame of the region.
void RaiseTrackPeak(int peakIndex, const s32* frames, u32 count, int channel);

// Raises a track's peak to `peak`.
void RaiseTrackPeakTo(int peakIndex, s32 peak);

} // namespace qv2
