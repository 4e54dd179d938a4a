// Extended modules (".xm"): read into the XM-mode song, and the XM-mode song written back.
#pragma once

#include <string>

#include "core/song_types.h"
#include "formats/io/byte_reader.h"

namespace qv2 {

// Reads the file from EmbeddedModuleOffset with the audio output closed. False, with the song as it was,
// when the file cannot be opened, is not an extended module or holds more channels (0 or above 32),
// patterns (above 256) or instruments (above 128) than the song can; false, with the empty XM-mode song,
// after a read error.
bool ImportXMModule(const std::string& fileName);

// The reading itself, from the start of source (plus EmbeddedModuleOffset), with its messages: what
// ImportXMModule does once the file is open.
bool ReadXMModule(ByteSource& source);

// Writes the XM-mode song (instrument and pattern counts recomputed first). Samples an XM file cannot hold
// as they are (stereo, another rate than 8363 Hz, louder than 64) are converted in the song after a Yes/No
// question whose No writes nothing. True when everything was written; a failed save leaves the file that
// was there.
bool ExportXMModule(const std::string& fileName);

} // namespace qv2
