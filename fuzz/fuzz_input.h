// The input layouts of the fuzz targets, shared with the tests that write seeds for them.
//   fuzz_native_pattern, fuzz_it_pattern: u16 rows (little-endian), then the packed data.
//   fuzz_xm_pattern: u8 tracks per row, then the packed data.
//   fuzz_s3m_pattern: the packed data.
//   fuzz_it_sample: u8 flags (bit 0 16-bit, bit 1 the 2.15 variant), u32 sample bytes (little-endian),
//   then the compressed blocks, each a u16 length and its bytes.
//   fuzz_sample_files: u8 selector (bits 0..2 the reader: 0 native, 1 WAV, 2 AIFF, 3 IFF, 4 raw; bit 3 an XM
//   target; bit 4 a partial load of 4096 bytes), then the file.
//   fuzz_sample_paste: u8 selector (bits 0..1 the sample's format: 8/16-bit (bit 1) × mono/stereo (bit 0);
//   bit 2 a selection; bit 3 an empty sample), then the clipboard's bytes.
#pragma once

#include <span>
#include <vector>

#include "core/song_types.h"

namespace qv2::fuzz {

inline std::vector<u8> RowsAndData(u16 rows, std::span<const u8> data) {
    std::vector<u8> out = {static_cast<u8>(rows), static_cast<u8>(rows >> 8)};
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

inline std::vector<u8> TracksAndData(u8 tracks, std::span<const u8> data) {
    std::vector<u8> out = {tracks};
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

inline std::vector<u8> SamplePasteInput(u8 selector, std::span<const u8> clip) {
    std::vector<u8> out = {selector};
    out.insert(out.end(), clip.begin(), clip.end());
    return out;
}

inline std::vector<u8> ITSampleInput(bool wide, bool it215, u32 bytes,
                                     const std::vector<std::vector<u8>>& blocks) {
    std::vector<u8> out = {static_cast<u8>((wide ? 1 : 0) | (it215 ? 2 : 0))};
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(bytes >> (8 * i)));
    for (const auto& b : blocks) {
        out.push_back(static_cast<u8>(b.size()));
        out.push_back(static_cast<u8>(b.size() >> 8));
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

enum SampleFileReader : u8 { FuzzQvs = 0, FuzzWav = 1, FuzzAiff = 2, FuzzIff = 3, FuzzRaw = 4 };

inline std::vector<u8> SampleFileInput(u8 reader, bool xmTarget, bool partial, std::span<const u8> file) {
    std::vector<u8> out = {static_cast<u8>(reader | (xmTarget ? 8 : 0) | (partial ? 16 : 0))};
    out.insert(out.end(), file.begin(), file.end());
    return out;
}

} // namespace qv2::fuzz
