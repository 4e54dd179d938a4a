// The clipboard's audio: a canonical 44-byte PCM RIFF WAVE header followed by the data, 8-bit data unsigned.
// Only the fields a paste uses are read: channels (offset 22), rate (24), block align (32), bits (34) and the
// data length (40); the check refuses everything but 8- or 16-bit PCM with 1 or 2 channels, a block align of
// bytes per sample × channels and a data length within the bytes.
#pragma once

#include <optional>
#include <vector>

#include "core/song_types.h"

namespace qv2 {

inline constexpr u32 WaveClipHeaderBytes = 44;

struct WaveClipFormat {
    u16 channels;
    u32 rate;
    u16 blockAlign;
    u16 bits;
    u32 dataBytes;
};

std::optional<WaveClipFormat> ReadWaveClip(const std::vector<u8>& bytes);

} // namespace qv2
