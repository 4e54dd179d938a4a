// Impulse Tracker modules (".it"): read into a native-mode song. There is no IT writer.
#pragma once

#include <string>

#include "formats/io/byte_reader.h"

namespace qv2 {

// Reads the file from EmbeddedModuleOffset with the audio output closed. False, with the song as it was,
// when the file cannot be opened, is not an IT module, its header or tables are cut short, or it holds
// more instruments (above 255), samples (above 255) or patterns (above 256) than the song can; false,
// with the empty native song, after a read error.
bool ImportITModule(const std::string& fileName);

// The reading itself, from the start of source (plus EmbeddedModuleOffset), with its messages.
bool ReadITModule(ByteSource& source);

} // namespace qv2
