// The output settings as an open uses them: stored values brought into range first, then the format and
// the refill period derived from them.
#pragma once

#include "core/song_types.h"
#include "platform/audio/audio_device.h"

namespace qv2 {

// Brings the stored output settings into the range an open relies on: sample size 1, 2 or 4 bytes,
// 1 or 2 channels, at least MinMixFreq Hz, 2..16 buffers (fewer than 2 become 4), a buffer of 21,168 bytes
// when none is set, at most MaxWaveBufferBytes, cut to whole frames, at least one frame and at most one
// second (MixFreq frames), so that a track-effect ring always holds a buffer; FilterLength 12 or 48. Sets
// OutputBlockAlign.
void NormaliseOutputSettings();

// The PCM format of the output from the current settings.
audio::PcmFormat OutputWaveFormat();

// Half a buffer of `bufferBytes` in milliseconds, rounded down, at least the shortest timer period.
u32 RefillPeriodFor(u32 bufferBytes);

} // namespace qv2
