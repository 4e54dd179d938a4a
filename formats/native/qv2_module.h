// The native module file (".qv2", magic "QV20"): the whole native-mode song.
#pragma once

#include <string>

namespace qv2 {

// Reads the file (from EmbeddedModuleOffset) into the song. False, with the song as it was, when the file
// cannot be opened, is not a native module or is newer and the user declines; false, with the empty
// untitled song, after a read error. The audio output is closed for the load and opened again at its end.
bool LoadQV2Module(const std::string& fileName);

// Writes the song (counts of patterns, drum patterns, instruments and samples recomputed first). True when
// everything was written; a failed save leaves the file that was there.
bool SaveQV2Module(const std::string& fileName);

} // namespace qv2
