// Decoding of Scream Tracker 3 pattern data into XM-mode cells, with its commands turned into the
// FastTracker ones. The data is 64 rows: a channel byte (0 ends the row) whose bits 5, 6 and 7 announce
// a note and instrument, a volume, and a command with its parameter.
#pragma once

#include <span>

#include "formats/io/block_ptr.h"

namespace qv2 {

inline constexpr int S3MPatternRows = 64;

// A new zero-filled XM-mode block of 64 rows holding the data; highestChannel is raised to the highest
// channel met. Data that ends within an entry keeps what came before it, the rest empty. nullptr, with
// highestChannel unchanged, when memory is short.
PatternBlock UnpackS3MPattern(std::span<const u8> data, u16& highestChannel);

// A Scream Tracker command (A = 1 .. Z = 26) and parameter as a FastTracker effect and parameter, given
// the channel's memory of its last non-zero volume slide or portamento (command and parameter), which it
// updates. A only sets the speed (0 ignored, $20 and above the highest speed, $1F); T below $20 is ignored.
struct S3MSlideMemory {
    u8 command = 0;
    u8 param = 0;
};
void ConvertS3MCommand(u8 command, u8 param, S3MSlideMemory& memory, u8& effect, u8& effectParam);

} // namespace qv2
