// The renderer's own state: what the current render call is doing, what it reports to the windows, and the
// live-note queue the editors fill. The play position and play state are in core/play_state.h.
#pragma once

#include <atomic>

#include "core/song_state.h"

namespace qv2 {

#pragma pack(push, 1)
// A live note: the editors' request to sound a note at the next tick, in any play state. The five bytes
// after Track are read as the first five bytes of a pattern cell, so a live note never carries an effect.
struct TLiveNote {
    u8 Track;      // 0..31
    u8 Note;       // 1..96, 97 key off, 255 the preview sample
    u8 Instrument; // 0 none
    u8 Volume;     // a volume-column value, 0 = the sample's volume
    u8 Zero[2];
};
#pragma pack(pop)
static_assert(sizeof(TLiveNote) == 6);

// Room for a chord from the MIDI keyboard and its key offs between two renders.
inline constexpr int LiveNoteQueueLength = 32;
inline constexpr u8 PreviewNote = 255;

// ---- Render call (audio context) ----
inline u32 FramesDone = 0;          // frames of this call already rendered
inline u32 ChunkFrames = 0;         // frames of the chunk being mixed
inline u8* CurrentRowPtr = nullptr; // first cell of the current row; nil when the pattern has no block
inline TDrumCell* CurrentDrumRowPtr = nullptr;
inline u16 RenderTrack = 0;                      // track being processed (drum row: the drum track 0..7)
inline u8 TickStarted = 0;                       // 1 while the chunk that began a tick is mixed
inline u8 TrackBufferWritten[NumMixTracks] = {}; // the track's region of this chunk holds data
inline u8 OutputBufferIndex = 0; // WaveBufferPtrs entry the converted output goes to (set by the caller)

// ---- Crossing threads ----
inline std::atomic<u8> RenderBusy{0};      // 1 while a render runs
inline std::atomic<u32> RenderDeadline{0}; // clock milliseconds by which this render should end
inline std::atomic<s32> OverloadCredit{3};
inline std::atomic<s32> TrackPeaks[NumMixTracks + 2] = {}; // tracks 0..39, master left (40) and right (41)
inline std::atomic<u8> PeaksReady{0};

// Entries newest first, each a TLiveNote in the low six bytes (0: empty). Written by the editors
// (PushLiveNote, under the render gate), taken whole by the renderer at a tick start.
inline std::atomic<u64> LiveNoteQueue[LiveNoteQueueLength] = {};

inline u64 PackLiveNote(const TLiveNote& n) {
    return u64{n.Track} | u64{n.Note} << 8 | u64{n.Instrument} << 16 | u64{n.Volume} << 24;
}
inline TLiveNote UnpackLiveNote(u64 v) {
    return {
        static_cast<u8>(v), static_cast<u8>(v >> 8), static_cast<u8>(v >> 16), static_cast<u8>(v >> 24), {}};
}
// An entry is empty when its first two bytes are both 0.
inline bool LiveNoteEmpty(u64 v) {
    return (v & 0xFFFF) == 0;
}

} // namespace qv2
