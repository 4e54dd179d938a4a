// The PCM RIFF WAVE layout the export writes: the 44-byte header, and how many frames RIFF's 32-bit sizes can
// describe. The sample data follows the header; a pad byte after odd data, then the LIST chunk when there is
// one, end the file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace wavexport {

struct WaveFormat {
    uint32_t rate = 44100;
    uint16_t channels = 2;       // 1 or 2
    uint16_t bitsPerSample = 16; // 8, 16 or 24
    uint32_t blockAlign() const { return uint32_t{channels} * (bitsPerSample / 8u); }
};

inline constexpr std::size_t WaveHeaderBytes = 44;
using WaveHeaderImage = std::array<uint8_t, WaveHeaderBytes>;

// Bytes after `dataBytes` of sample data up to the end of the file: the pad byte of odd data and the LIST
// chunk.
uint64_t TrailingBytes(uint64_t dataBytes, uint64_t listBytes);

// The header of a file with `dataBytes` of sample data followed by `trailingBytes` (TrailingBytes).
WaveHeaderImage WaveHeader(const WaveFormat& format, uint32_t dataBytes, uint32_t trailingBytes);

// Whether `frames` frames and a LIST chunk of `listBytes` fit in the 32-bit sizes of the RIFF and data
// chunks.
bool FitsInRiff(const WaveFormat& format, uint64_t frames, uint64_t listBytes);

} // namespace wavexport
