// Scream Tracker 3 pattern decoding on any data.
#include "core/song_state.h"
#include "formats/codecs/s3m_pattern_decoder.h"

using namespace qv2;

extern "C" int LLVMFuzzerTestOneInput(const qv2::u8* bytes, std::size_t size) {
    u16 highest = 0;
    PatternBlock block = UnpackS3MPattern({bytes, size}, highest);
    if (highest >= MaxSongTracks) __builtin_trap();
    return 0;
}
