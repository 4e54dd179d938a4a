// Generated IT, S3M and MOD songs for the players comparison, built byte by byte with the tests' image
// builders: every channel starts a note every four rows on a looped sample. The IT song is in instrument
// mode with a note-fade new-note action and a volume envelope, so that background voices sound as in real
// IT songs.
#pragma once

#include <string>

namespace qv2::bench {

enum class StressFormat { IT, S3M, MOD };

// Writes a song of `channels` channels (8 or 32 here; 1..32) lasting at least `seconds` as fileName.
// False when the file cannot be written.
bool WriteStressModule(StressFormat format, int channels, double seconds, const std::string& fileName);

} // namespace qv2::bench
