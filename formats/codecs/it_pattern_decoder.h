// Decoding of Impulse Tracker pattern data into native cells. The data is row by row: a channel byte
// (0 ends the row; bit 7 announces a new mask byte for the channel), then the fields its mask names, each
// either given (and remembered for the channel) or taken from the channel's memory.
#pragma once

#include <span>

#include "formats/io/block_ptr.h"

namespace qv2 {

// A new zero-filled native block holding `rows` rows of the data. Channels 0..31 are written; 32..63 are
// read and remembered only. numTracks (the caller passes NumTracks) is raised to the highest channel
// written + 1. nullptr, with numTracks unchanged, for rows 0 or above 256 or an entry cut short, or when
// memory is short.
PatternBlock UnpackITPattern(std::span<const u8> data, u16 rows, u16& numTracks);

} // namespace qv2
