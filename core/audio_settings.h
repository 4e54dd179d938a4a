// Output and MIDI input settings: stored with the configuration, used by the sound output, the renderer and
// the MIDI input. Whatever shapes the mix buffers or the output changes only while the output is closed.
#pragma once

#include <atomic>
#include <string>
#include <type_traits>

#include "core/song_types.h"

namespace qv2 {

inline u8 OutputBytesPerSample = 2; // 1, 2 (4 only through the host interface)
inline u8 OutputChannels = 2;
inline u32 MixFreq = 44100;      // output rate in Hz
inline u8 MixingMethodIndex = 1; // into the mixing-method table
inline u32 WaveBufferCount = 4;
inline u32 WaveBufferBytes = 0; // 0: the output uses 21,168
inline u8 CallbackThreadMode = 0;
inline u8 Amplification = 4; // shift 0..12
inline u8 AutoAmplification = 0;
inline u8 Polyphony = 1;
inline u8 TrackEffectsEnabled = 1;
inline u8 UseDirectSound = 0;
// Read by the refill timer while the output is open, and changed by the options dialog meanwhile: both sides
// go through SharedRead/SharedWrite.
inline u8 DSWriteCursorMode = 0;
inline u8 EstimateWavePosition = 0;
inline u8 RampingEnabled = 1;
inline u32 FilterLength = 12; // 12, or 48 for high-quality filters

inline char OutputDeviceName[32] = {}; // empty: none configured, the output chooses one
// The device the program chose itself at start-up because none was stored, or the silent device it fell back
// on when that choice could not be opened; empty when the user chose. An automatic choice is not stored as
// the user's: a later start chooses again.
inline std::string AutomaticOutputDevice;

inline u32 OutputBlockAlign = 4; // bytes per output frame
inline u32 RingBytes = 0;
inline std::atomic<u32> BufferFrames{0}; // frames per output buffer / per render call

inline std::atomic<u8> SoundEnabled{0}; // the output is open and rendering

inline constexpr u32 DefaultWaveBufferBytes = 21168;
inline constexpr u32 MinMixFreq = 5000;
inline constexpr u32 MaxMixFreq = 65535; // stored in 16 bits
inline constexpr u32 MinWaveBuffers = 2;
inline constexpr u32 MaxWaveBuffers = 16;
// Far above any buffer the options dialog makes (300 ms at 65535 Hz, 16-bit stereo, doubled: 157,280 bytes),
// and small enough that the whole ring (16 buffers) stays far below 4 GB.
inline constexpr u32 MaxWaveBufferBytes = 1u << 20;
inline constexpr u8 MaxAmplification = 12;
inline constexpr u8 MixingMethodSlots = 8; // built-in and extension mixing methods together

// ---- MIDI input ----
inline char MidiInDeviceName[32] = {}; // empty: the MIDI input chooses
enum MidiOptionIndex : int { MidiRecordVelocity = 0, MidiRecordKeyReleases = 1 };
inline u8 MidiOptions[8] = {}; // bytes 2..7 unused
// Remote-control keys as note numbers (MIDI note - 11): Edit, Play song, Play pattern, Play loop, Stop,
// Add step -1, Add step +1, Pause.
inline constexpr u8 DefaultKeyboardFunctions[8] = {85, 25, 26, 27, 28, 29, 30, 24};
inline u8 KeyboardFunctions[8] = {85, 25, 26, 27, 28, 29, 30, 24};

// A one-byte-or-word setting that the UI thread changes while the audio context reads it: each access is
// atomic, so a reader sees the old or the new value, never a torn one.
template <class T>
inline T SharedRead(T& setting) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::atomic_ref<T>(setting).load(std::memory_order_relaxed);
}
template <class T>
inline void SharedWrite(T& setting, T value) {
    std::atomic_ref<T>(setting).store(value, std::memory_order_relaxed);
}

} // namespace qv2
