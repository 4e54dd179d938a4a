// The registries and hooks that extensions add to, as they were before the extensions loaded: taken before
// the first library is initialised and put back before any library is unloaded, so that nothing keeps an
// address inside an unloaded library.
#pragma once

#include <array>

#include "core/track_effect_link.h"
#include "engine/effect_registry.h"
#include "engine/mix/mixing_methods.h"
#include "engine/track_fx/track_effects.h"
#include "formats/samples/sample_registry.h"

namespace qv2 {

struct RegistrySnapshot {
    std::array<TSampleFormat, MaxSampleFormats> sampleFormats{};
    s32 sampleFormatCount = 0;
    std::array<TSampleFormat, MaxExportFormats> exportFormats{};
    s32 exportFormatCount = 0;
    std::array<TEffectCommand, NumEffectCommands> commands{};
    std::array<TEffectHandler, NumEffectCommands> handlers{};
    std::array<TTrackEffect, NumEffectSlots> trackEffects{};
    std::array<TTrackEffectProc, NumEffectSlots> blockProcs{};
    std::array<TTrackEffectTickProc, NumEffectSlots> tickProcs{};
    std::array<EffectRecalc, NumEffectSlots> recalc{};
    std::array<TMixingMethod, MaxMixingMethods> mixingMethods{};
    s32 mixingMethodCount = 0;
    TPostMixProc postMix = nullptr;
};

RegistrySnapshot TakeRegistrySnapshot();

// Tracks whose effect slot changes go to "No effect" first (the effect's Close runs while it is loaded);
// then every table is put back under the render gate and the mixing method is selected again.
void RestoreRegistrySnapshot(const RegistrySnapshot& snapshot);

} // namespace qv2
