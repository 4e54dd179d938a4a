// The handlers of the built-in native commands, by family; RegisterBuiltinEffects enters them in the
// registry. Each takes the handler arguments of TEffectHandler: (command byte, tick, 16-bit parameter,
// voice 0 of the track, the cell); the track is RenderTrack.
#pragma once

#include "engine/effect_registry.h"

namespace qv2 {

// native_commands.cpp: pitch, volume and sample position
void NativePortaUp(u32 command, u32 tick, u32 param, TVoice* voice, u8* cell);
void NativePortaDown(u32 command, u32 tick, u32 param, TVoice* voice, u8* cell);
void NativeGlissando(u32 command, u32 tick, u32 param, TVoice* voice, u8* cell);
void NativeVibrato(u32 command, u32 tick, u32 param, TVoice* voice, u8* cell);
void NativeTremolo(u32 command, u32 tick, u32 param, TVoice* voice, u8* cell);
void NativePanningPolarity(u32 command, u32 tick, u32 param, TVoice* voice, u8* cell);
void NativeSetOffset(u32 command, u32 tick, u32 param, TVoice* voice, u8* cell);
void NativeSetVolume(u32 command, u32 tick, u32 param, TVoice* voice, u8* cell);
void NativeTempo(u32 command, u32 tick, u32 param, TVoice* voice, u8* cell);
void NativeWeird(u32 command, u32 tick, u32 param, TVoice* voice, u8* cell);
void NativeReverse(u32 command, u32 tick, u32 param, TVoice* voice, u8* cell);
void NativeSyncOffset(u32 command, u32 tick, u32 param, TVoice* voice, u8* cell);

// filter_commands.cpp: the instrument filter
void NativeCutoffResonance(u32 command, u32 tick, u32 param, TVoice* voice, u8* cell);
void NativeAttackDecay(u32 command, u32 tick, u32 param, TVoice* voice, u8* cell);
void NativeFilterAll(u32 command, u32 tick, u32 param, TVoice* voice, u8* cell);

// mixer_commands.cpp: track and master volume, track effects, routing, display
void NativeTrackVolume(u32 command, u32 tick, u32 param, TVoice* voice, u8* cell);
void NativeMasterVolume(u32 command, u32 tick, u32 param, TVoice* voice, u8* cell);
void NativeTrackEffect(u32 command, u32 tick, u32 param, TVoice* voice, u8* cell);
void NativeTrackParameter(u32 command, u32 tick, u32 param, TVoice* voice, u8* cell); // $F1..$F8
void NativeTrackOutput(u32 command, u32 tick, u32 param, TVoice* voice, u8* cell);
void NativeVisualEffect(u32 command, u32 tick, u32 param, TVoice* voice, u8* cell);

// it_effects.cpp: command $10, an Impulse Tracker letter (A = 1 .. Z = 26) and its parameter
void ImpulseTrackerEffect(u32 command, u32 tick, u32 param, TVoice* voice, u8* cell);

} // namespace qv2
