// ProTracker-style modules (".mod"): read into an XM-mode song. There is no MOD writer.
#pragma once

#include <string>

#include "core/song_types.h"
#include "formats/io/byte_reader.h"

namespace qv2 {

// Reads the file from EmbeddedModuleOffset with the audio output closed. False, with the song as it was,
// when the file cannot be opened, its tag names fewer than 2 or more than 32 tracks, or its header is cut
// short; false, with the empty XM-mode song, when its patterns are cut short. Sample data cut short by
// the file keeps the bytes there are.
bool ImportMODModule(const std::string& fileName);

// The reading itself, from the start of source (plus EmbeddedModuleOffset), with its messages.
bool ReadMODModule(ByteSource& source);

// The note of an Amiga period (428 is C-4, note 49): 0 for period 0, else 1..96.
u8 MODPeriodNote(u16 period);

} // namespace qv2
