// The sections of the native module file, each read and written by the file of its concern: the chunk area,
// the pattern-side sections (patterns, drum patterns, automation), the instrument-side sections
// (instruments, sample headers, slots) and the sample data. Readers return false when the data is wrong or
// ends early; the caller then leaves the empty song.
#pragma once

#include <string>
#include <vector>

#include "core/song_types.h"
#include "formats/io/byte_reader.h"
#include "formats/io/byte_writer.h"
#include "formats/io/file_activity.h"

namespace qv2::qv2file {

struct ReadContext {
    ByteReader& in;
    u16 version;
    u32 flags;
    int patterns;     // pattern records
    int drumPatterns; // drum pattern records (0 without the drums block)
    std::string moduleFolder;
    ProgressSteps& progress;
};

struct WriteContext {
    ByteWriter& out;
    std::string moduleFolder;
    ProgressSteps& progress;
};

// The song tracks 0 .. NumTracks - 1, then the drum tracks and the master when asked: the tracks of "TRKS"
// (drum tracks when the drum section is on) and of the automation section (as the file's flags say).
std::vector<u8> FileTracks(bool drumTracks, bool master);

// The first effect slot whose Id has these low 16 bits (what "TRKS", and the automation of files before
// $0203, store of an Id); -1 when none has.
int SlotOfShortEffectId(u16 id);

// Skips a chunk list (u32 size L, then chunks until L bytes are consumed).
void SkipChunkList(ByteReader& in);

bool ReadChunkArea(ReadContext& c);
void WriteChunkArea(ByteWriter& out);

bool ReadPatterns(ReadContext& c);
bool ReadDrumPatterns(ReadContext& c);
bool ReadAutomation(ReadContext& c);
void WritePatterns(WriteContext& c);
void WriteDrumPatterns(WriteContext& c);
void WriteAutomation(WriteContext& c, u32 flags);

bool ReadInstruments(ReadContext& c);
bool ReadSampleHeaders(ReadContext& c);
bool ReadSlots(ReadContext& c);
void WriteInstruments(WriteContext& c);
void WriteSampleHeaders(WriteContext& c);
void WriteSlots(WriteContext& c);

bool ReadSampleData(ReadContext& c);
void WriteSampleData(WriteContext& c);

// True when bank sample s has a data block of Size > 0 bytes.
bool SampleHasData(int s);
// True when the writer stores the header of bank sample s: it has data, or it is marked as having no data
// in the module or as kept on disk and has a file path.
bool SampleHeaderStored(int s);

// The path a kept-on-disk sample is stored with: relative to the module's folder (with "\" separators)
// when it lies below it, else as it is; and the path a stored one stands for.
std::string StoredSamplePath(std::string_view moduleFolder, std::string_view path);
std::string ResolveStoredPath(std::string_view moduleFolder, std::string_view stored);

} // namespace qv2::qv2file
