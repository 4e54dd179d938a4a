// The FastTracker volume column and effect set: the effect of every XM-mode cell, and of native cells through
// command $00. Audio thread only.
#pragma once

#include "engine/effects/effect_call.h"

namespace qv2 {

// Runs the volume column `volumeColumn` (0: none), then effect `effect` (0..35; above that nothing) with
// parameter `param`, on voice 0 of RenderTrack at `tick` of the row whose cell is `cell`.
void ProcessFTEffect(TVoice& voice, u8 effect, u8 volumeColumn, u8 param, u8* cell, u32 tick);

// Parts of the set, by file.
void FTVolumeColumn(const EffectCall& c, u8 column); // ft_volume_column.cpp
void FTExtendedEffect(const EffectCall& c);          // ft_extended.cpp: E by its high nibble

} // namespace qv2
