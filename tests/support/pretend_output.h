// The pretend sound output of engine tests: opening and closing it only flip SoundEnabled; the mixing
// buffers stay as the test allocated them and no device is touched.
#pragma once

#include "core/audio_settings.h"
#include "core/engine_link.h"

namespace qv2::test {

inline void UsePretendOutput() {
    engineLink().openSound = [] {
        SoundEnabled.store(1);
        return true;
    };
    engineLink().closeSound = [] { SoundEnabled.store(0); };
}

} // namespace qv2::test
