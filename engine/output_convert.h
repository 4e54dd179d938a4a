// The master buffer (stereo frames of signed 32-bit values) to the output format, with clipping.
//
// | output              | conversion                                                                   |
// | 32-bit stereo       | copied                                                                       |
// | 32-bit mono         | (L + R) >> 1                                                                 |
// | 16-bit stereo, play | >> (12 - Amplification), clamped to -32768..32703                            |
// | 16-bit stereo, export | >> (12 - Amplification) plus the last bit shifted out, clamped to 32767   |
// | 16-bit mono         | each channel >> (12 - Amplification) clamped to 16 bits, then (L + R) >> 1   |
// | 8-bit               | as 16-bit mono/stereo with >> (20 - Amplification), clamped to 8 bits, + $80 |
#pragma once

#include "core/song_types.h"

namespace qv2 {

struct OutputFormat {
    u8 bytesPerSample; // 1, 2 or 4
    u8 channels;       // 1 or 2
    u8 amplification;  // 0..12
    bool exporting;    // PlayState 4: rounded, and clamped at full scale
};

// The format of the output in force (Amplification clamped to 0..12).
OutputFormat CurrentOutputFormat();

// Converts `frames` master frames into `out`; returns how many values were clamped. An unknown format
// converts nothing.
u32 ConvertOutput(const s32* master, u32 frames, u8* out, const OutputFormat& format);

// Adds to ClipCount, which stops at 255.
void AddClipCount(u32 clips);

} // namespace qv2
