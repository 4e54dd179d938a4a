// The few globals of the main window (the rest of what it shows belongs to the song and the configuration).
#pragma once

#include <string>

#include "core/song_types.h"
// The characters refused in a file name (BadFileChars, one list for the program).
#include "formats/samples/save_names.h"

namespace qv2 {

// The status text shown when nothing is in progress: Msg[1] from creation on.
inline std::string IdleStatusText;
// The play state kept while the sound is switched off, and during New.
inline u8 SavedPlayState = 0;
// Whether the audio output was open before New.
inline u8 SavedSoundEnabled = 1;

} // namespace qv2
