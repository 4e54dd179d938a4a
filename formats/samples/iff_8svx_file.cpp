// IFF samples: "8SVX" (8-bit signed) and "16SV" (16-bit, whose values this program stores low byte first, in
// both directions: its own files rely on that). Mono only; a stereo sample is saved as a mono mixdown. Loops,
// volume, octaves and Fibonacci compression are not read; chunks after "BODY" are not read.
#include <algorithm>
#include <array>
#include <cstring>

#include "core/user_texts.h"
#include "formats/codecs/sample_convert.h"
#include "formats/io/byte_writer.h"
#include "formats/samples/riff_chunks.h"
#include "formats/samples/sample_files.h"
#include "formats/samples/sample_headers.h"
#include "formats/samples/sample_reading.h"
#include "formats/samples/sample_saving.h"

namespace qv2 {

namespace {
constexpr std::size_t NameBytesUsed = 64;
constexpr std::size_t RateOffset = 12; // in VHDR
} // namespace

bool ReadIffSample(ByteReader& r, PendingSample& out, s32 maxBytes) {
    const std::array<char, 4> form = r.readTag();
    r.skip(4);
    const std::array<char, 4> type = r.readTag();
    const bool wide = std::memcmp(type.data(), "16SV", 4) == 0;
    if (!r.ok() || std::memcmp(form.data(), "FORM", 4) != 0 ||
        (!wide && std::memcmp(type.data(), "8SVX", 4) != 0)) {
        ShowInvalidFormat();
        return false;
    }
    std::optional<u16> rate;
    std::string name;
    SampleBlock data;
    u32 dataBytes = 0;
    for (ChunkWalk walk(r, ChunkWalk::BigEndian); walk.next();) {
        const Chunk& chunk = walk.chunk();
        if (chunk.is("NAME")) {
            const ChunkPrefix text(r, std::min<u64>(chunk.size, NameBytesUsed));
            name = std::string(text.text());
        } else if (chunk.is("VHDR")) {
            const ChunkPrefix vhdr(r, chunk.size);
            ByteReader v(vhdr.bytes());
            v.seek(RateOffset);
            rate = v.readU16BE();
        } else if (chunk.is("BODY")) {
            dataBytes = SampleBytesToRead(r, chunk.size, maxBytes);
            if (!ReadSampleBlock(r, dataBytes, data)) return false;
            break;
        }
    }
    if (!r.ok()) {
        ShowReadError();
        return false;
    }
    out.setFormat(wide ? 2 : 1, 1);
    if (rate) out.setRate(*rate);
    out.setData(std::move(data), dataBytes);
    out.clearLoop();
    out.defaultVolume();
    out.clearXMFineTune();
    if (maxBytes == 0 && !name.empty()) out.setName(name);
    return true;
}

s32 LoadIFFSample(const char* fileName, u8 instrument, u8 slot, u8 kind, s32, s32 maxBytes) {
    return RunSampleLoad(fileName, instrument, slot, kind, maxBytes, ReadIffSample,
                         {MsgInvalidFormat, false});
}

s32 SaveIFFSample(const char* fileName, u8 instrument, u8 slot, u8 kind, s32) {
    return RunSampleSave(fileName, instrument, slot, kind, [](ByteWriter& w, const SampleTarget& t) {
        const SampleShape shape = ShapeOf(t);
        const s8* data = t.data().load();
        u32 size = data ? shape.size : 0;
        w.write(FillIFFHeader(t.instrument, t.slot, t.xm, static_cast<s32>(shape.size)));
        if (shape.channels != 2) {
            w.writeBytes({reinterpret_cast<const u8*>(data), size});
            return true;
        }
        // The song's sample stays stereo: the mixdown is made from a copy.
        SampleBlock copy = NewSampleBlock(size);
        if (!copy) {
            prompter().error(Msg[MsgOutOfMemory]);
            return false;
        }
        if (size != 0) std::memcpy(copy.get(), data, size);
        if (!ConvertSampleChannels(copy, size, shape.bytesPerSample, 2)) return false;
        w.writeBytes({reinterpret_cast<const u8*>(copy.get()), size});
        return true;
    });
}

} // namespace qv2
