// The state of the audio output: the back-ends it opens devices on, the device lists found at start-up,
// what is open, and the refill bookkeeping of the render contexts.
//
// Threads: everything here is written on the user-interface thread while no render context runs (before
// the timer starts or the Player thread is fed, after it is killed or stopped), except RingWritePos and
// RingWriteTotal, which the refill timer owns while it runs. The render contexts read the rest.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "core/song_types.h"
#include "platform/audio/audio_device.h"
#include "platform/midi/midi_input.h"

namespace qv2 {

// How the output is open; Closed while it is not.
enum class OutputMode : u8 {
    Closed = 0,
    WaveRing = 1,    // the looping wave ring, refilled by the timer from the play position
    WaveQueue = 2,   // buffers queued one by one, each rendered by the Player thread when handed back
    DirectSound = 3, // the ring with play and write cursors, refilled by the timer from the cursors
};

inline std::atomic<OutputMode> OutputOpenMode{OutputMode::Closed};

// ---- Devices found at start-up (InitSoundDevices) ----
inline constexpr int MaxDSDevices = 8;
inline std::vector<audio::DeviceInfo> WaveOutDevices; // every playback device, "default" first
inline u16 WaveOutDeviceCount = 0;
inline bool DSoundOffered = false; // the back-end offers the ring kind that the DirectSound setting needs
inline u16 DSDeviceCount = 0;      // at most MaxDSDevices; entry 0 is the default device
inline char DSDeviceNames[MaxDSDevices][32] = {};
inline u16 MidiInDeviceCount = 0;
inline u32 MinTimerPeriod = audio::MinTimerPeriodMs;
inline u32 MaxTimerPeriod = audio::MaxTimerPeriodMs;

// ---- The open output ----
inline u32 RefillTimerPeriod = 0; // ms: half a buffer
// Byte offset in the ring up to which output has been rendered; RingBytes or more: not placed yet.
inline std::atomic<u32> RingWritePos{0};
// The same point counted in bytes since the ring started (wave ring with a readable position), so that a
// writer a whole ring or more behind is told from one a little behind.
inline std::atomic<u64> RingWriteTotal{0};
// The Player thread's id while it serves the output; 0 tells it to do nothing more.
inline std::atomic<u32> PlayerThreadId{0};

// What the open output holds. Created and destroyed on the user-interface thread only; the render
// contexts use the objects while they exist.
struct OutputObjects {
    std::unique_ptr<audio::RingDevice> ring;
    std::unique_ptr<audio::QueueDevice> queue;
    std::unique_ptr<audio::PeriodicTimer> timer;
    std::unique_ptr<audio::CallbackThread> player;
    std::unique_ptr<u8[]> ringMemory; // the wave ring: RingBytes + 32 bytes
};
OutputObjects& Output();

// ---- Back-ends ----
// The program installs ALSA's at start-up, tests the virtual ones. Without a back-end there are no devices
// and the output never opens.
void SetSoundBackends(audio::AudioBackend* audio, midi::MidiSystem* midi);
audio::AudioBackend* AudioBackendInUse();
midi::MidiSystem* MidiSystemInUse();

} // namespace qv2
