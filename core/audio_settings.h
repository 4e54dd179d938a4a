// Output settings: stored with the configuration, used by the sound output and the renderer.
// Whatever shapes the mix buffers or the output changes only while the output is closed.
#pragma once

#include <atomic>

#include "core/song_types.h"

namespace qv2 {

inline u8 OutputBytesPerSample = 2; // 1, 2 (4 only through the host interface)
inline u8 OutputChannels = 2;
inline u32 MixFreq = 44100; // output rate in Hz
inline u8 MixingMethodIndex = 1;
inline u32 WaveBufferCount = 4;
inline u32 WaveBufferBytes = 0; // 0: the output uses 21,168
inline u8 CallbackThreadMode = 0;
inline u8 Amplification = 4; // shift 0..12
inline u8 AutoAmplification = 0;
inline u8 Polyphony = 1;
inline u8 TrackEffectsEnabled = 1;
inline u8 UseDirectSound = 0;
inline u8 DSWriteCursorMode = 0;
inline u8 EstimateWavePosition = 0;
inline u8 RampingEnabled = 1;
inline u32 FilterLength = 12; // 12, or 48 for high-quality filters

inline char OutputDeviceName[32] = {};
inline char MidiInDeviceName[32] = {};

inline u32 OutputBlockAlign = 4; // bytes per output frame
inline u32 RingBytes = 0;
inline std::atomic<u32> BufferFrames{0}; // frames per output buffer / per render call

inline std::atomic<u8> SoundEnabled{0}; // the output is open and rendering

inline constexpr u32 DefaultWaveBufferBytes = 21168;
inline constexpr u32 MinMixFreq = 5000;
inline constexpr u32 MaxMixFreq = 65535; // stored in 16 bits

} // namespace qv2
