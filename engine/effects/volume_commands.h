// Volume commands shared by the command sets: the common volume slide with memory, tremolo, tremor and the
// multi-retrigger's volume table. Audio thread only.
#pragma once

#include "core/song_types.h"
#include "engine/effects/effect_wave.h"
#include "qv2/extension.h"

namespace qv2 {

// The common volume slide with parameter x (nibbles h, l) at `tick`, in steps of `unit`, within 0..max:
// l = 0 every tick but 0 up by h; h = 0 every tick but 0 down by l; l = $F at tick 0 up by h; h = $F at
// tick 0 down by l; anything else changes nothing.
u32 SlidVolume(u32 volume, u32 tick, u8 x, u32 unit, u32 max);

// x, or the voice's VolumeSlideMemory when x is 0 (x is remembered otherwise).
u8 VolumeSlideParam(TVoice& v, u8 x);

// Tremolo: Volume := round(Volume + cos(phase) x depth x depthScale) within 0..max, then the phase
// advances; speed and depth 0 take the voice's memories. The change accumulates on the current volume.
struct TremoloShape {
    WaveShape wave;
    double depthScale;
    u32 max;
};
inline constexpr TremoloShape TrackerTremoloShape{TrackerWave, 1024.0, 0x8000};
inline constexpr TremoloShape NativeTremoloShape{NativeWave, 64.0, 0xFFFF};
void Tremolo(TVoice& v, const TremoloShape& shape, u8 speed, u8 depth);

// Tremor x (high nibble ticks on, low nibble ticks off; 0: the memory, each): true while the sound is on.
// Sets Volume to NoteVolume while on and to 0 while off.
bool Tremor(TVoice& v, u8 x);

// The note volume after a multi-retrigger with volume change h (0..15).
u32 MultiRetrigVolume(u32 noteVolume, u8 h);

} // namespace qv2
