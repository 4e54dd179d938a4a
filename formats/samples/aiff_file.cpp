// AIFF samples, and AIFF-C samples whose compression type is "NONE": big-endian signed PCM of 8 to 32 bits,
// mono or stereo. Data wider than 16 bits is narrowed to 16 bits on loading; names and loops are not read.
#include <algorithm>
#include <array>
#include <cstring>

#include "core/user_texts.h"
#include "formats/codecs/ieee_extended.h"
#include "formats/codecs/pcm_width.h"
#include "formats/codecs/sample_flips.h"
#include "formats/io/byte_writer.h"
#include "formats/samples/riff_chunks.h"
#include "formats/samples/sample_files.h"
#include "formats/samples/sample_headers.h"
#include "formats/samples/sample_reading.h"
#include "formats/samples/sample_saving.h"

namespace qv2 {

namespace {

struct CommonChunk {
    u16 channels = 0;
    u16 bits = 0;
    u8 rate[10] = {};
    std::array<char, 4> compression{};
};

CommonChunk readCommon(const ChunkPrefix& chunk) {
    ByteReader c(chunk.bytes());
    CommonChunk comm;
    comm.channels = c.readU16BE();
    c.skip(4); // frames: the sound data's size decides
    comm.bits = c.readU16BE();
    c.readBytes(comm.rate);
    comm.compression = c.readTag();
    return comm;
}

} // namespace

bool ReadAiffSample(ByteReader& r, PendingSample& out, s32 maxBytes) {
    const std::array<char, 4> form = r.readTag();
    r.skip(4);
    const std::array<char, 4> type = r.readTag();
    const bool aifc = std::memcmp(type.data(), "AIFC", 4) == 0;
    if (!r.ok() || std::memcmp(form.data(), "FORM", 4) != 0 ||
        (!aifc && std::memcmp(type.data(), "AIFF", 4) != 0)) {
        ShowReadError();
        return false;
    }
    bool haveCommon = false;
    CommonChunk comm;
    SampleBlock data;
    u32 dataBytes = 0;
    for (ChunkWalk walk(r, ChunkWalk::BigEndian); walk.next();) {
        const Chunk& chunk = walk.chunk();
        if (chunk.is("COMM")) {
            comm = readCommon(ChunkPrefix(r, chunk.size));
            haveCommon = true;
            if (aifc && std::memcmp(comm.compression.data(), "NONE", 4) != 0) {
                ShowCompressedFormat();
                return false;
            }
        } else if (chunk.is("SSND")) {
            // The offset and block-size fields are not used; a chunk shorter than they are holds no data.
            r.skip(std::min<u64>(chunk.size, 8));
            dataBytes = SampleBytesToRead(r, chunk.size > 8 ? chunk.size - 8 : 0, maxBytes);
            if (!ReadSampleBlock(r, dataBytes, data)) return false;
        }
    }
    if (!r.ok()) {
        ShowReadError();
        return false;
    }
    // The sound data may come before the common chunk: its format is applied after the walk.
    const PcmLayout layout{comm.bits, comm.channels};
    const std::optional<u32> rate = Extended80ToRate(comm.rate);
    if (!haveCommon || !layout.valid() || !rate) {
        ShowInvalidFormat();
        return false;
    }
    if (!NarrowPcm(data, dataBytes, layout, PcmOrder::BigEndian)) return false;
    out.setFormat(layout.bytesPerSample(), layout.channels);
    out.setRate(*rate);
    out.setData(std::move(data), dataBytes);
    out.clearLoop();
    out.defaultVolume();
    return true;
}

s32 LoadAIFFSample(const char* fileName, u8 instrument, u8 slot, u8 kind, s32, s32 maxBytes) {
    return RunSampleLoad(fileName, instrument, slot, kind, maxBytes, ReadAiffSample, {MsgReadError, true});
}

s32 SaveAIFFSample(const char* fileName, u8 instrument, u8 slot, u8 kind, s32) {
    return RunSampleSave(fileName, instrument, slot, kind, [](ByteWriter& w, const SampleTarget& t) {
        const SampleShape shape = ShapeOf(t);
        const s8* data = t.data().load();
        const u32 size = data ? shape.size : 0;
        w.write(FillAIFFHeader(t.instrument, t.slot, t.xm, static_cast<s32>(shape.size)));
        // AIFF data is big-endian; 8-bit data is signed as in the song.
        std::vector<u8> copy(data, data + size);
        if (shape.bytesPerSample == 2) SwapBytes16(copy.data(), size / 2);
        w.writeBytes(copy);
        return true;
    });
}

} // namespace qv2
