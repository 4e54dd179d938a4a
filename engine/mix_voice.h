// Mixing one voice of one track for one chunk: the per-tick work at the chunk that starts a tick, the loop
// bounds and routine of the sample's format, and the track buffer bookkeeping. Audio thread only.
#pragma once

#include "core/song_types.h"
#include "qv2/extension.h"

namespace qv2 {

struct VoiceMixTarget {
    int track;        // 0..39 (RenderTrack)
    s32* region;      // the track's ring at its position: ChunkFrames stereo frames
    s32* output;      // the output region (master or another track's ring), already prepared
    u32 frames;       // ChunkFrames
    bool addToOutput; // every produced frame also goes to the output region
};

// The loop and format of the sample a voice plays, as the mix routines take them.
struct VoiceSampleShape {
    u32 routine; // (bytes per sample - 1) * 2 + (channels - 1), without the step bit
    u32 length;  // frames
    u32 loopStart;
    u32 loopEnd;
    u32 loopMode; // 0 none, 1 forward, 2 ping-pong
};

// False when the voice's sample header describes nothing playable (format, instrument or slot out of range).
bool GetVoiceSampleShape(const TVoice& v, bool drumVoice, VoiceSampleShape& shape);

// Mixes a voice that has sample data. Returns false when nothing was mixed (a generator voice, which nothing
// drives, or an unplayable sample); the caller then treats the voice as silent.
bool MixVoice(TVoice& v, int voiceIndex, const VoiceMixTarget& target, const TMixRoutine* routines);

// The per-tick work alone (auto-vibrato, panning, gains, ramp); MixVoice runs it in the tick's first chunk.
void VoiceTickWork(TVoice& v, int voiceIndex, int track);

} // namespace qv2
