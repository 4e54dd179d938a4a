/*
 * Clamps the stored settings in place, then derives the format and refill period from them; both
 * rely on the settings being normalised first.
 */
#include "engine/output/output_settings.h"

#include <algorithm>

#include "core/audio_settings.h"

namespace qv2 {

void NormaliseOutputSettings() {
    if (OutputBytesPerSample != 1 && OutputBytesPerSample != 2 && OutputBytesPerSample != 4)
        OutputBytesPerSample = 2;
    OutputChannels = std::clamp<u8>(OutputChannels, 1, 2);
    MixFreq = std::max(MixFreq, MinMixFreq);
    OutputBlockAlign = u32{OutputBytesPerSample} * OutputChannels;

    if (WaveBufferCount < MinWaveBuffers) WaveBufferCount = 4;
    WaveBufferCount = std::min(WaveBufferCount, MaxWaveBuffers);

    if (WaveBufferBytes == 0) WaveBufferBytes = DefaultWaveBufferBytes;
    const u32 bytes = std::min(WaveBufferBytes, MaxWaveBufferBytes);
    // Needs OutputBlockAlign from above: 1001 bytes at 4 bytes a frame give 250 frames, stored
    // back as 1000 bytes.
    const u32 frames = std::clamp<u32>(bytes / OutputBlockAlign, 1, MixFreq);
    WaveBufferBytes = frames * OutputBlockAlign;

    FilterLength = FilterLength > 12 ? 48 : 12;
}

audio::PcmFormat OutputWaveFormat() {
    audio::PcmFormat f;
    f.rate = MixFreq;
    f.channels = OutputChannels;
    f.bytesPerSample = OutputBytesPerSample;
    return f;
}

u32 RefillPeriodFor(u32 bufferBytes) {
    const u64 perSecond = u64{MixFreq} * OutputBlockAlign;
    // The factor 500 is half of 1000 ms: 21168 bytes at 44100 Hz and 4 bytes a frame last 120 ms,
    // giving 60.
    const u64 ms = perSecond != 0 ? u64{bufferBytes} * 500 / perSecond : 0;
    return static_cast<u32>(std::clamp<u64>(ms, audio::MinTimerPeriodMs, audio::MaxTimerPeriodMs));
}

} // namespace qv2
