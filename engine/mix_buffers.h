// The mix buffers: stereo frames of two signed 32-bit values, whatever the output format. One block holds the
// master buffer and a ring per present track; it is allocated when the output opens (or by an export through
// the host interface) and freed when it closes, never on the render path.
//
// Layout of the block: the master's 256-frame history and its FramesPerBuffer frames, then for each present
// song track and, with the drum section on, each drum track, its ring: MixFreq rounded down to whole buffers
// (with its own 256-frame history in front) when its track effect is enabled, else one buffer.
//
// The renderer mixes with the layout the block was allocated for (MixBufferLayout), never with NumTracks or
// DrumsEnabled as they may have changed since, so a ring it uses always exists.
#pragma once

#include <atomic>

#include "core/audio_settings.h"
#include "core/song_state.h"

namespace qv2 {

inline constexpr u32 MixHistoryFrames = 256;

// What the block was allocated for.
struct MixLayout {
    int songTracks = 0;                 // song tracks 0..songTracks-1 have rings
    bool drums = false;                 // drum tracks 32..39 have rings
    bool effectRing[NumMixTracks] = {}; // the ring is a track-effect ring with its history
};

inline s32* MasterBuffer = nullptr;                  // FramesPerBuffer frames, after the master's history
inline s32* TrackBuffers[NumMixTracks] = {};         // ring starts; nil for tracks that are not present
inline u32 TrackEffectRingLength[NumMixTracks] = {}; // frames; 0 for tracks that are not present
inline u32 TrackEffectRingPos[NumMixTracks] = {};    // frame where the next chunk is written
inline std::atomic<u32> TrackScopePos[NumMixTracks] = {}; // where the current chunk of each track began
// Frames of each ring, back from its position, that chunks left silent (zeros). Once it reaches the ring's
// length the whole ring holds zeros, and a silent track's chunk need not clear its region again.
inline u32 TrackRingSilentFrames[NumMixTracks] = {};
inline u32 FramesPerBuffer = 0;
inline u32 MixBufferBytes = 0; // the block's buffers and histories (32 spare bytes follow them)
inline MixLayout MixBufferLayout{};

// The output buffers the converted frames go to (the device ring's buffers, or an export's), by
// OutputBufferIndex; a nil entry renders without conversion. Set by the sound output and the host interface.
inline u8* WaveBufferPtrs[MaxWaveBuffers] = {};

// Allocates the block for the current settings (NumTracks, DrumsEnabled, TrackEffectEnabled, MixFreq,
// WaveBufferBytes, output format) and sets FramesPerBuffer, BufferFrames and OutputBlockAlign; ring and
// scope positions start at 0. In XM mode the track-effect flags are cleared first. Replaces a block already
// held. False when the memory cannot be had (nothing is allocated then).
bool AllocMixBuffers();

// Releases the block; harmless without one.
void FreeMixBuffers();

// Ring and scope positions to 0 (a ring that is wholly silent stays known to be).
void ResetTrackBuffers();

inline bool MixTrackPresent(int track) {
    return TrackBuffers[track] != nullptr && TrackEffectRingLength[track] != 0;
}

} // namespace qv2
