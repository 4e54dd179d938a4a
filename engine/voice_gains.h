// The per-tick gain work of the voice mixer: panning (with the panning envelope), the voice's volume through
// slot, track and master, the volume envelope and fade-out, and the volume ramp towards the resulting gains.
// Gains are 32.32 in the voice (GainLeft.GainLeftFrac); the mix routines multiply samples by their integer
// parts. Volumes may exceed unity (XM volume 128, tremolo, slot volume 255, track volume 65535): every
// product is 64-bit.
#pragma once

#include "core/song_types.h"
#include "qv2/extension.h"

namespace qv2 {

// Pan value 0..254 (0 full left): the voice's panning, moved by the panning envelope value env (0..64,
// 32 centre; -1 without envelope) towards the side it points at.
int PanValue(int panning, int env);

// The voice volume through slot (native), master and track volume: 65535 at full volumes.
u32 MixVolume(const TVoice& v, bool nativeMode, u32 masterVolume, u32 trackVolume);

struct GainPair {
    s32 left;
    s32 right;
};

// Target gains for volume V and pan value p; env is the volume envelope value (0..16384) or -1 without one.
// A set Polarity bit inverts its channel (bit 0 left, bit 1 right).
GainPair TargetGains(u32 volume, int pan, int env, u32 fadeVolume, u8 polarity);

// What decides the ramp of one tick.
struct RampContext {
    u32 tickFrames; // SamplesPerTick
    bool fadeAhead; // another note starts on the track at the next tick (RowCountdown 1 while playing)
    bool replaced;  // the voice is the one that note replaces: polyphony off, or voice 3 (never the preview)
    bool rampingOn; // RampingEnabled
};

// Sets up the voice's gains and ramp for the tick (first rule that applies):
// 1. a new note: Cut ramps to silence in 64 samples; before another note it jumps to the targets and fades
//    over the tick; else it rises from 0 to the targets in 8 samples.
// 2. a replaced voice fades to silence over the tick before the next note.
// 3. Cut: to silence in 64 samples.  4. ramping off: the targets at once.  5. to the targets over the tick
//    (8 samples after an instrument-only row).
void SetupVolumeRamp(TVoice& v, GainPair target, const RampContext& ctx);

} // namespace qv2
