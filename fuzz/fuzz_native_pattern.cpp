// Native pattern unpacking on any data; what unpacks must pack and unpack to the same block.
#include <cstring>

#include "core/song_state.h"
#include "formats/codecs/native_pattern_codec.h"
#include "formats/io/byte_reader.h"
#include "formats/io/song_limits.h"

using namespace qv2;

extern "C" int LLVMFuzzerTestOneInput(const u8* bytes, std::size_t size) {
    ByteReader in({bytes, size});
    const u16 rows = in.readU16();
    if (!in.ok()) return 0;
    const std::span<const u8> data(bytes + 2, size - 2);
    PatternBlock block = UnpackNativePattern(data, rows);
    if (!block) return 0;
    // Notes of 98 or more are stored as none, as the readers leave them.
    ClearInvalidNotes(block.get(), false);
    const std::vector<u8> packed = PackNativeBlock(block.get(), rows, MaxSongTracks);
    PatternBlock again = UnpackNativePattern(packed, rows);
    if (!again || std::memcmp(block.get(), again.get(), PatternBlockBytes) != 0) __builtin_trap();
    return 0;
}
