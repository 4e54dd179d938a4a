// A small WAVE file for the browser's loads: 8-bit mono PCM at 22050 Hz.
#pragma once

#include <string>

#include "core/song_types.h"

namespace qv2::test {

inline std::string WaveImage(u32 frames) {
    const auto le = [](u32 v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    return "RIFF" + le(36 + frames, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(22050, 4) +
           le(22050, 4) + le(1, 2) + le(8, 2) + "data" + le(frames, 4) + std::string(frames, '\x90');
}

} // namespace qv2::test
