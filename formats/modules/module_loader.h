// The one entry through which a module file of any supported format becomes the current song.
#pragma once

#include <string>

namespace qv2 {

// Stops playback, reads the file with the reader its extension (in any case) names, and brings the windows,
// the recent-file list and the play state in line with the result: playback resumes in the state it had,
// or plays the song when the option "Play after loading a module" is on, whatever the outcome. True when
// the reader loaded the song; an unknown extension is reported as an invalid format.
bool LoadModule(const std::string& fileName);

} // namespace qv2
