// Impulse Tracker pattern decoding on any data.
#include "core/song_state.h"
#include "formats/codecs/it_pattern_decoder.h"
#include "formats/io/byte_reader.h"

using namespace qv2;

extern "C" int LLVMFuzzerTestOneInput(const u8* bytes, std::size_t size) {
    ByteReader in({bytes, size});
    const u16 rows = in.readU16();
    // An input of fewer than two bytes ends here, so size - 2 below cannot wrap.
    if (!in.ok()) return 0;
    u16 tracks = 2;
    PatternBlock block = UnpackITPattern({bytes + 2, size - 2}, rows, tracks);
    // A failed unpack must leave the preset 2 untouched.
    if (block ? tracks < 2 || tracks > MaxSongTracks : tracks != 2) __builtin_trap();
    return 0;
}
