// What the configuration keeps of the export: the export dialog's defaults ("BuildingPreferences"), beside
// the export settings record (export_settings.h), whose file name and 16 quality bytes it stores.
#pragma once

#include "core/audio_settings.h"
#include "core/export_settings.h"
#include "core/song_types.h"

namespace qv2 {

// Gains go up to where the output stops changing: the engine amplifies by at most 12.
inline constexpr u8 MaxExportGain = MaxAmplification;

// The export dialog's defaults (its Reset button).
inline u8 PrefBytesPerSample = 2;
inline u8 PrefChannels = 2;
inline s32 PrefFrequency = 44100;
inline u8 PrefMixingMethod = 1;

} // namespace qv2
