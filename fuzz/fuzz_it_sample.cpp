// Impulse Tracker sample decompression on any data, block after block as the module reader passes them.
#include "formats/codecs/it_sample_codec.h"
#include "formats/io/byte_reader.h"

using namespace qv2;

namespace {
constexpr u32 MaxFuzzSampleBytes = 256u << 10; // eight blocks: every block is alike, and small runs are fast
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* bytes, std::size_t size) {
    ByteReader in({bytes, size});
    const u8 flags = in.readU8();
    u32 remaining = in.readU32() % (MaxFuzzSampleBytes + 1);
    if (!in.ok()) return 0;
    const u32 total = remaining;
    const u8 bytesPerSample = flags & 1 ? 2 : 1;
    SampleBlock data;
    u32 offset = 0;
    while (remaining > 0 && !in.atEnd()) {
        const u16 length = in.readU16();
        const std::vector<u8> block = in.readBlock(std::min<u64>(length, in.remaining()));
        const u32 before = remaining;
        if (!DecompressITSample(data, block, remaining, bytesPerSample, offset, flags & 2)) break;
        if (remaining > before || offset + remaining != total) __builtin_trap();
    }
    return 0;
}
