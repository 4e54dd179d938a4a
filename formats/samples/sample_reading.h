// What the sample readers share: the run of a load procedure around a reader (target, file, commit) and
// the bounded reading of sample data. A reader parses the file into a PendingSample, shows its own message
// when it refuses the file, and returns false; the target changes only when it returns true.
#pragma once

#include <string_view>

#include "core/song_types.h"
#include "formats/io/byte_reader.h"
#include "formats/io/file_activity.h"
#include "formats/samples/sample_target.h"

namespace qv2 {

// The readers of the built-in formats, on any bytes (the fuzz targets call them directly).
bool ReadQvsSample(ByteReader& r, PendingSample& out, s32 maxBytes);
bool ReadWaveSample(ByteReader& r, PendingSample& out, s32 maxBytes);
bool ReadAiffSample(ByteReader& r, PendingSample& out, s32 maxBytes);
bool ReadIffSample(ByteReader& r, PendingSample& out, s32 maxBytes);
// Any bytes as sample data in the target's own sample format.
bool ReadRawSample(ByteReader& r, PendingSample& out, s32 maxBytes);

using SampleReader = bool (*)(ByteReader& r, PendingSample& out, s32 maxBytes);

// The message and icon of a file that cannot be opened.
struct OpenFailure {
    int msg;
    bool stopIcon; // else the exclamation icon
};

// Opens the file, runs the reader and commits: the file's write time (when recordFileTime), and when
// maxBytes is 0 and the reader found no name, the name from the file name. Returns 0 on success, 1 on
// failure (an invalid target fails without a message).
s32 RunSampleLoad(const char* fileName, u8 instrument, u8 slot, u8 kind, s32 maxBytes, SampleReader reader,
                  OpenFailure openFailure, bool recordFileTime = true);

// The name a sample takes from its file: the file name without its folder, as NiceFileName writes it.
std::string NameFromFileName(std::string_view fileName);

// count cut to what the reader has left and, when maxBytes is above 0, to maxBytes.
u32 SampleBytesToRead(const ByteReader& r, u64 count, s32 maxBytes);

// Reads count bytes into a new sample block (nil for 0 bytes); shows "Out of memory!" and returns false
// when the block cannot be had.
bool ReadSampleBlock(ByteReader& r, u32 count, SampleBlock& out);

// "Compressed files are not supported!", exclamation icon (the other boxes: file_activity.h).
void ShowCompressedFormat();

} // namespace qv2
