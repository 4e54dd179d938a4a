// Scream Tracker 3 modules (".s3m"): read into an XM-mode song. There is no S3M writer.
#pragma once

#include <string>

#include "formats/io/byte_reader.h"

namespace qv2 {

// Reads the file from EmbeddedModuleOffset with the audio output closed. False, with the song as it was,
// when the file cannot be opened, is not an S3M module, its header or tables are cut short, or it holds
// more instruments (above 128) or patterns (above 256) than the song can; false, with the empty XM-mode
// song, after a read error.
bool ImportS3MModule(const std::string& fileName);

// The reading itself, from the start of source (plus EmbeddedModuleOffset), with its messages.
bool ReadS3MModule(ByteSource& source);

} // namespace qv2
