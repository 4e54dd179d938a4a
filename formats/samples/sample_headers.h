// The fixed file headers of the WAV, AIFF and IFF savers, built from a sample's header (bank sample Slot, or
// sample Slot of XM-mode instrument Instrument when xmMode is set). B, the data byte count, is dataBytes
// when it is not 0, else the sample's Size. A target outside the tables gives the header of an empty sample.
// The WAV header also heads the RIFF image the clipboard carries.
#pragma once

#include <vector>

#include "core/song_types.h"
#include "formats/samples/sample_file_records.h"

namespace qv2 {

WaveFileHeader FillWaveHeader(u8 instrument, u8 slot, bool xmMode, s32 dataBytes);
// Frames: B div BytesPerFrame.
AiffFileHeader FillAIFFHeader(u8 instrument, u8 slot, bool xmMode, s32 dataBytes);
// The file holds a mono mixdown of a stereo sample, so B is halved for stereo.
IffFileHeader FillIFFHeader(u8 instrument, u8 slot, bool xmMode, s32 dataBytes);

// The clipboard's RIFF WAVE image of a sample: the 44-byte header for byteCount bytes (0: the whole
// sample), then those bytes of its data from firstByte on, 8-bit data unsigned. The range is cut to the data.
std::vector<u8> WaveImage(u8 instrument, u8 slot, bool xmMode, u32 firstByte, u32 byteCount);

} // namespace qv2
