// XM pattern unpacking on any data; what unpacks must pack and unpack to the same block.
#include <cstring>

#include "core/song_state.h"
#include "formats/codecs/xm_pattern_codec.h"
#include "formats/io/song_limits.h"

using namespace qv2;

extern "C" int LLVMFuzzerTestOneInput(const u8* bytes, std::size_t size) {
    if (size < 1) return 0;
    const u16 tracks = bytes[0];
    PatternBlock block = UnpackXMPattern({bytes + 1, size - 1}, tracks);
    if (!block) return 0;
    // Notes of 98 or more are stored as none, as the readers leave them.
    ClearInvalidNotes(block.get(), true);
    const std::vector<u8> packed = PackXMBlock(block.get(), MaxRows, tracks);
    PatternBlock again = UnpackXMPattern(packed, tracks);
    if (!again || std::memcmp(block.get(), again.get(), PatternBlockBytes) != 0) __builtin_trap();
    return 0;
}
