// The play state and the renderer's position: written by play control on the UI thread and advanced by
// the renderer on the audio context, so every scalar here is atomic.
#pragma once

#include <atomic>

#include "core/song_types.h"

namespace qv2 {

enum PlayMode : u8 {
    PlayStopped = 0,
    PlaySong = 1,
    PlayPatternLoop = 2,
    PlayRangeLoop = 3,
    PlayExport = 4,
    PlayPauseToggle = 5, // an argument of StartPlay, never a state
};

inline std::atomic<u8> PlayState{PlayStopped};
inline std::atomic<u16> PlayPosition{0};
inline std::atomic<u16> PlayPattern{0};
inline std::atomic<u16> PlayDrumPattern{0};
inline std::atomic<u16> PlayRow{0};
inline std::atomic<u16> PlayDrumRow{0};
inline std::atomic<u16> PlayTick{0};
inline std::atomic<u8> PatternDelayCount{0};
inline std::atomic<s32> TickFramesLeft{0}; // output frames left in the current tick
inline std::atomic<u32> PlayStartTime{0};  // clock milliseconds when playback started from stopped
inline std::atomic<u8> LastPlayMode{PlaySong};
inline std::atomic<u8> PatternLoopRow{0};
inline std::atomic<u8> PatternLoopCount{0};
inline std::atomic<u8> PatternLoopActive{0};
inline std::atomic<u16> LoopStartPosition{0};
inline std::atomic<u16> LoopEndPosition{0};
inline std::atomic<u32> FramesPlayed{0};

inline std::atomic<u8> ClipCount{0}; // output samples clipped since the mixer last looked
inline std::atomic<u8> ClipLamp{0};  // the mixer's clip lamp

} // namespace qv2
