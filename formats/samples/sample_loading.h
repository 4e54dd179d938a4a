// The two entry points through which every caller loads or saves one sample: the format is chosen by the
// file's upper-cased extension in the sample-format registry; a load of an unclaimed extension reads the
// file as raw data. Kind 0 addresses bank sample Slot, any other Kind sample Slot of XM-mode instrument
// Instrument (see sample_target.h).
#pragma once

#include <optional>
#include <string>

#include "core/song_types.h"

namespace qv2 {

// MaxBytes 0: an ordinary load (busy cursor and status text, the name from the file, a slot of native
// instrument Instrument for a sample that loaded, the main window shows the sample). MaxBytes above 0 reads
// at most that many bytes of sample data quietly (previews; 2147483647 for samples kept on disk). The tuning
// starts from C-4, or from the note in the file name when sample note detection is on. False when the file
// could not be loaded; the sample is then as it was.
bool LoadSample(const std::string& fileName, u8 instrument, u8 slot, u8 kind, s32 reserved, s32 maxBytes);

// Writes the sample in the format of the file's extension. False, after "The file format is not valid!",
// when no format claims the extension, or when the format's procedure failed.
bool SaveSample(const std::string& fileName, u8 instrument, u8 slot, u8 kind, s32 reserved);

// The note 1..96 a file name gives with sample note detection: a digit after a note letter A..G that follows
// a blank, "_" or "-" (natural), or after a letter and "#" (sharp, as is any name holding a "#" anywhere).
// The first digit after a letter or "#" decides; nullopt when it gives no note.
std::optional<u8> NoteFromFileName(std::string_view fileName);

} // namespace qv2
