// Loading a file of an extension that no sample format claims as raw sample data.
#pragma once

#include "core/song_types.h"

namespace qv2 {

// The whole file (at most maxBytes bytes when maxBytes is above 0) as the data of the target, read in its
// current sample format; Volume 0 becomes unity, the loop is cleared, the name comes from the file name when
// maxBytes is 0. A file that cannot be read shows "Read error on this file!". Returns 0 on success.
s32 LoadRawSample(const char* fileName, u8 instrument, u8 slot, u8 kind, s32 maxBytes);

} // namespace qv2
