// Finding room in the native sample bank and putting new sample data in place, for the instrument loads.
#pragma once

#include <atomic>
#include <vector>

#include "core/song_types.h"

namespace qv2 {

// Bank samples free for new data, lowest first, at most `wanted`: Size 0, no data block, and no file path (a
// kept-on-disk sample whose file was not found keeps its place).
std::vector<u8> FreeBankSamples(int wanted);

// Puts data (or nothing) in a sample's place: the old block is detached, the voices playing it are silenced
// (which waits for a render that may still read it) and it is freed; then the new block is attached.
void ReplaceSampleData(std::atomic<s8*>& slot, s8* data, u8 instrument, u16 sample, bool xmMode);

} // namespace qv2
