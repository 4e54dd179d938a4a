// The engine an export test renders with: the mixing methods, filters and built-in effects registered, the
// pretend output (support/pretend_output.h) at 16-bit stereo with 4 KB buffers.
#pragma once

#include "core/audio_settings.h"
#include "engine/effects/builtin_effects.h"
#include "engine/engine_link_install.h"
#include "engine/filter/instrument_filter.h"
#include "engine/mix/mixing_methods.h"
#include "support/pretend_output.h"

namespace qv2::test {

inline void StartExportEngine() {
    InstallEngineLink();
    InitPlayerCode();
    RegisterFilters();
    RegisterBuiltinEffects();
    UsePretendOutput();
    OutputBytesPerSample = 2;
    OutputChannels = 2;
    WaveBufferBytes = 1024 * 4;
}

} // namespace qv2::test
