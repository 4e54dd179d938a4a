/*
 * Turns a sample's shape into the headers of three file formats and into a complete WAV image in
 * memory. Each header function looks the sample up through source, settles the byte count with
 * dataBytesOf and starts from a zeroed record, so a field it does not set stays 0. WaveImage
 * builds on the WAV header but replaces its two size fields once the requested range has been cut.
 */
#include "formats/samples/sample_headers.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "core/song_state.h"
#include "formats/codecs/ieee_extended.h"
#include "formats/codecs/sample_flips.h"
#include "formats/samples/sample_target.h"

namespace qv2 {

namespace {

// Copies four characters and no terminator, so the text needs at least four; the blank in "fmt "
// counts.
void tag(char (&field)[4], const char* text) {
    std::memcpy(field, text, 4);
}

struct Source {
    SampleShape shape;
    std::optional<SampleTarget> target;
    std::string name;
};

// An address outside the tables leaves target empty and the shape and name at their defaults, so
// the header functions need no check of their own.
Source source(u8 instrument, u8 slot, bool xmMode) {
    Source s;
    s.target = SampleTarget::Of(instrument, slot, xmMode ? 1 : 0);
    if (s.target) {
        s.shape = ShapeOf(*s.target);
        s.name = s.target->name();
    }
    return s;
}

u32 dataBytesOf(const SampleShape& shape, s32 dataBytes) {
    return dataBytes != 0 ? static_cast<u32>(dataBytes) : shape.size;
}

} // namespace

WaveFileHeader FillWaveHeader(u8 instrument, u8 slot, bool xmMode, s32 dataBytes) {
    const SampleShape shape = source(instrument, slot, xmMode).shape;
    const u32 bytes = dataBytesOf(shape, dataBytes);
    WaveFileHeader h{};
    tag(h.Riff, "RIFF");
    // The RIFF size leaves out the tag and the size field itself: 44 header bytes less 8 is 36.
    h.RiffSize = bytes + 36;
    tag(h.Wave, "WAVE");
    tag(h.Fmt, "fmt ");
    h.FmtSize = 16;
    h.FormatTag = 1;
    h.Channels = shape.channels;
    h.Rate = shape.rate;
    // For example, 44100 Hz in 16-bit stereo has 4 bytes per frame and gives 176400.
    h.BytesPerSecond = shape.rate * shape.bytesPerFrame;
    h.BlockAlign = shape.bytesPerFrame;
    h.BitsPerSample = static_cast<u16>(shape.bytesPerSample * 8);
    tag(h.Data, "data");
    h.DataSize = bytes;
    return h;
}

AiffFileHeader FillAIFFHeader(u8 instrument, u8 slot, bool xmMode, s32 dataBytes) {
    const SampleShape shape = source(instrument, slot, xmMode).shape;
    const u32 bytes = dataBytesOf(shape, dataBytes);
    AiffFileHeader h{};
    tag(h.Form, "FORM");
    h.FormSize.set(bytes + 46);
    tag(h.Aiff, "AIFF");
    tag(h.Comm, "COMM");
    h.CommSize.set(18);
    h.Channels.set(shape.channels);
    // An empty shape can have 0 bytes per frame, which must not reach the division. Otherwise 1000
    // bytes at 4 per frame give 250 frames.
    h.Frames.set(shape.bytesPerFrame != 0 ? bytes / shape.bytesPerFrame : 0);
    h.SampleSize.set(shape.bytesPerSample * 8u);
    const std::array<u8, 10> rate = ToExtended80(shape.rate);
    std::copy(rate.begin(), rate.end(), h.Rate);
    tag(h.Ssnd, "SSND");
    // The chunk size also counts the Offset and BlockSize fields, 4 bytes each, which stay 0.
    h.SsndSize.set(bytes + 8);
    return h;
}

IffFileHeader FillIFFHeader(u8 instrument, u8 slot, bool xmMode, s32 dataBytes) {
    const Source s = source(instrument, slot, xmMode);
    u32 bytes = dataBytesOf(s.shape, dataBytes);
    // Halved before any size is set, so FormSize, OneShotBytes and BodySize agree: 1000 stereo
    // bytes give a body of 500.
    if (s.shape.channels == 2) bytes /= 2;
    IffFileHeader h{};
    tag(h.Form, "FORM");
    h.FormSize.set(bytes + 70);
    tag(h.Type, s.shape.bytesPerSample == 2 ? "16SV" : "8SVX");
    tag(h.Name, "NAME");
    h.NameSize.set(22);
    // A longer name is cut to 22 bytes without a terminator; a shorter one keeps the zeros behind
    // it.
    std::memcpy(h.NameText, s.name.data(), std::min<std::size_t>(s.name.size(), sizeof h.NameText));
    tag(h.Vhdr, "VHDR");
    h.VhdrSize.set(20);
    h.OneShotBytes.set(bytes);
    h.Rate.set(s.shape.rate & 0xFFFF);
    h.Octaves = 1;
    h.Volume.set(0x00010000);
    tag(h.Body, "BODY");
    h.BodySize.set(bytes);
    return h;
}

std::vector<u8> WaveImage(u8 instrument, u8 slot, bool xmMode, u32 firstByte, u32 byteCount) {
    const Source s = source(instrument, slot, xmMode);
    const s8* data = s.target ? s.target->data().load() : nullptr;
    const u32 size = data ? s.shape.size : 0;
    const u32 first = std::min(firstByte, size);
    // Since first is at most size, the subtraction cannot wrap. With 1000 bytes of data, a request
    // for 300 from byte 900 gives 100, and one from byte 2000 gives none.
    const u32 count = std::min(byteCount != 0 ? byteCount : size - first, size - first);
    // The 0 makes FillWaveHeader use the whole sample's size, so both size fields are set again
    // below.
    WaveFileHeader header = FillWaveHeader(instrument, slot, xmMode, 0);
    header.DataSize = count; // also when the range is empty
    header.RiffSize = count + 36;
    std::vector<u8> image(sizeof header + count);
    std::memcpy(image.data(), &header, sizeof header);
    if (count != 0) std::memcpy(image.data() + sizeof header, data + first, count);
    // The flip works on the copy in the image; the sample's own data stays signed.
    if (s.shape.bytesPerSample == 1) FlipSign8(image.data() + sizeof header, count);
    return image;
}

} // namespace qv2
