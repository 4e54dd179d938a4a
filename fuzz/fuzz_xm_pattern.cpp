// XM pattern unpacking on any data; what unpacks must pack and unpack to the same block.
#include <cstring>

#include "core/song_state.h"
#include "formats/xm_pattern_codec.h"

using namespace qv2;

extern "C" int LLVMFuzzerTestOneInput(const u8* bytes, std::size_t size) {
    if (size < 1) return 0;
    const u16 tracks = bytes[0];
    PatternBlock block = UnpackXMPattern({bytes + 1, size - 1}, tracks);
    if (!block) return 0;
    for (int r = 0; r < MaxRows; ++r) {
        for (int t = 0; t < tracks; ++t) {
            TXMPatternCell* cell = XMCell(block.get(), r, t);
            if (cell->Note > NoteKeyOff) cell->Note = 0;
        }
    }
    const std::vector<u8> packed = PackXMBlock(block.get(), MaxRows, tracks);
    PatternBlock again = UnpackXMPattern(packed, tracks);
    if (!again || std::memcmp(block.get(), again.get(), PatternBlockBytes) != 0) __builtin_trap();
    return 0;
}
