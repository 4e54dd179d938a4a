/*
 * Works on one captured buffer of raw PCM bytes at a time and keeps no state between calls. The
 * recorder runs ApplyGain on the buffer first, then either CopyRecorded or ComposeScope, so both
 * the recording and the scope show the gain.
 */
#include "app/recorder/recorder_signal.h"

#include <algorithm>
#include <cstring>

namespace qv2 {

namespace {

std::int16_t load16(const std::uint8_t* p) {
    std::int16_t v;
    // Copied bytewise because the address need not be aligned for a 16-bit value.
    std::memcpy(&v, p, sizeof v);
    return v;
}

void store16(std::uint8_t* p, std::int16_t v) {
    std::memcpy(p, &v, sizeof v);
}

// The scope's row of a frame's value.
int rowOf(const std::uint8_t* frame, const audio::PcmFormat& f) {
    if (f.bytesPerSample == 2) {
        int v = load16(frame);
        if (f.channels == 2) v = (v + load16(frame + 2)) / 2;
        // Silence (0) lands on row 63, 32767 on row 0 and -32768 on row 127.
        return 127 - (v + 32768) / 512;
    }
    int v = frame[0];
    if (f.channels == 2) v = (v + frame[1]) / 2;
    return 127 - v / 2;
}

} // namespace

void ApplyGain(std::uint8_t* data, std::uint32_t bytes, const audio::PcmFormat& format, int gain) {
    if (format.bytesPerSample == 2) {
        // An odd last byte is left as it is.
        for (std::uint32_t i = 0; i + 1 < bytes; i += 2) {
            // At gain 256, 20000 becomes 40000 and is held at 32767.
            const int v = (load16(data + i) * gain) >> 7;
            store16(data + i, static_cast<std::int16_t>(std::clamp(v, -32768, 32767)));
        }
        return;
    }
    for (std::uint32_t i = 0; i < bytes; ++i) {
        const int v = (((data[i] - 128) * gain) >> 7) + 128;
        data[i] = static_cast<std::uint8_t>(std::clamp(v, 0, 255));
    }
}

void CopyRecorded(std::int8_t* to, const std::uint8_t* from, std::uint32_t bytes,
                  std::uint8_t bytesPerSample) {
    if (bytesPerSample != 1) {
        std::memcpy(to, from, bytes);
        return;
    }
    // Flipping the top bit moves the centre from 128 to 0: 0 becomes -128 and 255 becomes 127.
    for (std::uint32_t i = 0; i < bytes; ++i) to[i] = static_cast<std::int8_t>(from[i] ^ 0x80);
}

void ComposeScope(ScopePixels& pixels, const std::uint8_t* data, std::uint32_t bytes,
                  const audio::PcmFormat& format) {
    pixels.fill(0);
    const std::uint32_t align = format.blockAlign();
    const auto frames = static_cast<int>(std::min<std::uint32_t>(bytes / align, ScopeWidth));
    for (int x = 0; x < frames; ++x) {
        const int row =
            std::clamp(rowOf(data + static_cast<std::size_t>(x) * align, format), 0, ScopeHeight - 1);
        pixels[static_cast<std::size_t>(row) * ScopeWidth + static_cast<std::size_t>(x)] = ScopeDot;
    }
}

} // namespace qv2
