// The sample-format registry: one entry per file extension, with a description for the file dialogs and the
// load and save procedures. Four formats are built in; extensions append theirs at start-up. The
// export-format registry has the same entries and only extensions fill it. Both are fixed after start-up.
#pragma once

#include <string_view>

#include "core/song_types.h"
#include "qv2/extension.h"

namespace qv2 {

inline constexpr int MaxSampleFormats = 32;
inline constexpr int MaxExportFormats = 8;

inline TSampleFormat SampleFormats[MaxSampleFormats] = {};
inline s32 SampleFormatCount = 0;
inline TSampleFormat ExportFormats[MaxExportFormats] = {};
inline s32 ExportFormatCount = 0;

// An entry with its texts cut to the field sizes (16 and 32 bytes).
TSampleFormat MakeFormatEntry(std::string_view extension, std::string_view description);
std::string_view FormatExtension(const TSampleFormat& entry);
std::string_view FormatDescription(const TSampleFormat& entry);

// Fills the four built-in entries (the native sample file's description in the interface language), empties
// the export registry and gives the module readers their sample loader (LoadSample). Once at start-up, before
// the extensions are loaded.
void InitSampleFormats();

// Append an entry; false (and nothing changes) when the registry is full.
bool AddSampleFormat(const TSampleFormat& entry);
bool AddExportFormat(const TSampleFormat& entry);

// The first entry whose Extension equals upperExtension exactly (".WAV"); nullptr when none does.
const TSampleFormat* FindSampleFormat(std::string_view upperExtension);
const TSampleFormat* FindExportFormat(std::string_view upperExtension);

} // namespace qv2
