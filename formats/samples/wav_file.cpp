// RIFF WAVE samples: integer PCM of 8 to 32 bits, mono or stereo; the name from a LIST INFO "INAM" text and
// the first loop of a "smpl" chunk. Data wider than 16 bits is narrowed to 16 bits on loading.
#include <algorithm>
#include <array>
#include <cstring>

#include "core/services.h"
#include "core/user_texts.h"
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

constexpr u16 FormatPCM = 1;

struct WaveFormat {
    u16 tag = 0;
    u16 channels = 0;
    u32 rate = 0;
    u16 blockAlign = 0;
    u16 bits = 0;
};

WaveFormat readFormat(const ChunkPrefix& chunk) {
    ByteReader c(chunk.bytes());
    WaveFormat f;
    f.tag = c.readU16();
    f.channels = c.readU16();
    f.rate = c.readU32();
    c.skip(4); // bytes per second
    f.blockAlign = c.readU16();
    f.bits = c.readU16();
    return f;
}

// The INAM text of a LIST INFO chunk's sub-chunks; empty when there is none.
std::string infoName(ByteReader& r, u64 listEnd) {
    std::string name;
    while (r.ok() && r.tell() + 8 <= listEnd) {
        const std::array<char, 4> id = r.readTag();
        const u64 size = r.readU32();
        const u64 next = r.tell() + size + (size & 1);
        if (std::memcmp(id.data(), "INAM", 4) == 0) {
            const ChunkPrefix text(r, std::min(size, listEnd - r.tell()));
            name = std::string(text.text());
        }
        if (next > listEnd) break;
        r.seek(next);
    }
    return name;
}

struct SmplLoop {
    bool present = false;
    u32 start = 0;
    u64 end = 0; // one past the last frame
};

SmplLoop readLoop(const ChunkPrefix& chunk) {
    ByteReader c(chunk.bytes());
    c.seek(28);
    const u32 count = c.readU32();
    c.seek(44);
    SmplLoop loop;
    loop.start = c.readU32();
    loop.end = u64{c.readU32()} + 1;
    loop.present = count >= 1;
    return loop;
}

} // namespace

bool ReadWaveSample(ByteReader& r, PendingSample& out, s32 maxBytes) {
    const std::array<char, 4> riff = r.readTag();
    r.skip(4);
    const std::array<char, 4> wave = r.readTag();
    if (!r.ok() || std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(wave.data(), "WAVE", 4) != 0) {
        ShowReadError();
        return false;
    }
    bool haveFormat = false;
    bool haveData = false;
    WaveFormat format;
    SmplLoop loop;
    std::string name;
    SampleBlock data;
    u32 dataBytes = 0;
    for (ChunkWalk walk(r, ChunkWalk::LittleEndian); walk.next();) {
        const Chunk& chunk = walk.chunk();
        if (chunk.is("fmt ")) {
            format = readFormat(ChunkPrefix(r, chunk.size));
            haveFormat = true;
            if (format.tag != FormatPCM) {
                ShowCompressedFormat();
                return false;
            }
        } else if (chunk.is("LIST")) {
            if (maxBytes == 0 && chunk.size >= 4 && std::memcmp(r.readTag().data(), "INFO", 4) == 0)
                name = infoName(r, chunk.end());
        } else if (chunk.is("smpl")) {
            loop = readLoop(ChunkPrefix(r, chunk.size));
        } else if (chunk.is("data")) {
            // A chunk cut by the end of the file keeps the bytes the file holds.
            dataBytes = SampleBytesToRead(r, chunk.size, maxBytes);
            if (!ReadSampleBlock(r, dataBytes, data)) return false;
            haveData = true;
        }
    }
    const PcmLayout layout{format.bits, format.channels};
    if (!r.ok()) {
        ShowReadError();
        return false;
    }
    // A chunk whose size runs past the file ends the walk: a "data" chunk behind it was never reached, and
    // a file without one has no sample to give.
    if (!haveFormat || !haveData || !layout.valid() || format.blockAlign != layout.fileBytesPerFrame()) {
        ShowInvalidFormat();
        return false;
    }
    dataBytes -= dataBytes % layout.fileBytesPerFrame(); // the whole frames of a cut chunk
    if (!NarrowPcm(data, dataBytes, layout, PcmOrder::LittleEndian)) return false;
    if (layout.bytesPerSample() == 1) FlipSign8(data.get(), dataBytes);

    out.setFormat(layout.bytesPerSample(), layout.channels);
    out.setRate(format.rate);
    out.setData(std::move(data), dataBytes);
    if (loop.present) {
        const u32 end = static_cast<u32>(std::min<u64>(loop.end, UINT32_MAX));
        out.setLoop(loop.start != end ? LoopForward : LoopNone, loop.start, end);
    } else {
        out.clearLoop();
    }
    out.defaultVolume();
    if (!name.empty()) out.setName(name);
    return true;
}

s32 LoadWaveSample(const char* fileName, u8 instrument, u8 slot, u8 kind, s32, s32 maxBytes) {
    return RunSampleLoad(fileName, instrument, slot, kind, maxBytes, ReadWaveSample, {MsgReadError, true});
}

s32 SaveWaveSample(const char* fileName, u8 instrument, u8 slot, u8 kind, s32) {
    const auto writeData = [](ByteWriter& w, const SampleShape& shape, const s8* data) {
        if (shape.bytesPerSample != 1) {
            w.writeBytes({reinterpret_cast<const u8*>(data), data ? shape.size : 0});
            return;
        }
        std::vector<u8> unsignedCopy(data, data + (data ? shape.size : 0));
        FlipSign8(unsignedCopy.data(), static_cast<u32>(unsignedCopy.size()));
        w.writeBytes(unsignedCopy);
    };
    return RunSampleSave(fileName, instrument, slot, kind, [&](ByteWriter& w, const SampleTarget& t) {
        const SampleShape shape = ShapeOf(t);
        w.write(FillWaveHeader(t.instrument, t.slot, t.xm, 0));
        writeData(w, shape, t.data().load());
        return true;
    });
}

} // namespace qv2
