// Owning handles for the song's heap blocks while file code builds them. A reader keeps a block in its
// handle until everything has been read, then hands the raw pointer to the song table with release().
#pragma once

#include <memory>

#include "core/song_blocks.h"

namespace qv2 {

struct SongBlockFree {
    void operator()(void* block) const { FreeSongBlock(block); }
};
struct SampleDataFree {
    void operator()(s8* data) const { FreeSampleData(data); }
};

// A pattern block of PatternBlockBytes (native or XM-mode cells).
using PatternBlock = std::unique_ptr<u8, SongBlockFree>;
// Sample data: the pointer addresses byte 32 of a block of Size + 64 bytes (see song_blocks.h).
using SampleBlock = std::unique_ptr<s8, SampleDataFree>;

// The largest packed pattern the readers accept: more data than a block can take in any packing.
inline constexpr u32 MaxPackedPatternBytes = 65536;

inline PatternBlock NewPatternBlock() {
    return PatternBlock(AllocPatternBlock());
}
inline SampleBlock NewSampleBlock(std::size_t size) {
    return SampleBlock(AllocSampleData(size));
}

} // namespace qv2
