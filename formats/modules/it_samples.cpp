// Impulse Tracker samples into the native bank: the header values, the data (raw or compressed, stereo
// stored channel after channel) and, in sample mode, the instrument that plays a sample.
#include <algorithm>
#include <array>

#include "core/rounding.h"
#include "core/song_state.h"
#include "formats/codecs/sample_flips.h"
#include "formats/io/file_activity.h"
#include "formats/io/song_limits.h"
#include "formats/modules/it_records.h"
#include "formats/modules/module_import.h"

namespace qv2 {

namespace {

enum ITSampleFlag : u8 {
    HasData = 1,
    SixteenBit = 2,
    Stereo = 4,
    Compressed = 8,
    Loop = 16,
    PingPong = 64,
};
constexpr u8 SignedData = 1; // convert flags
constexpr u8 Delta215 = 4;   // convert flags of a compressed sample: the 2.15 variant
constexpr u8 PanGiven = 0x80;

// The IT pan 0..64 (32 the centre) as -127..127; never -128, which is surround.
s8 panningOf(u8 pan) {
    // Without bit 7 the file gives no pan and the sample sits in the centre.
    if (!(pan & PanGiven)) return 0;
    const int v = std::min(pan & 0x7F, 64);
    // 0 gives -127, 32 gives 0 and 64 gives 127; 48 gives 63.5, which rounds to the even 64.
    return static_cast<s8>(RoundHalfEven(static_cast<long double>(v - 32) * 127 / 32));
}

// Instrument k + 1 plays bank sample k on every note.
void makeSampleInstrument(u8 k) {
    // The reader admits at most 255 samples, so k is at most 254 and k + 1 fits a byte.
    const u8 i = static_cast<u8>(k + 1);
    InstrumentNames[i] = SampleNames[k].str();
    Instruments[i].SlotCount = 1;
    InstrumentSlots[i][0].Sample = k;
    std::fill(std::begin(Instruments[i].NoteMap), std::end(Instruments[i].NoteMap), u8{0});
    InstrumentUsed[k] = 1;
    // The header's instrument count may already be higher, so it is only ever raised.
    NumInstruments = std::max<u16>(NumInstruments, i);
}

} // namespace

bool ReadITSample(ByteReader& in, u8 k, bool sampleMode) {
    const u64 start = in.tell();
    const std::array<char, 4> tag = in.readTag();
    // A record with another tag is passed over without error, unless reading the tag itself
    // failed.
    if (!SameTextIgnoringCase({tag.data(), tag.size()}, "IMPS")) return in.ok();
    in.seek(start + 18);
    const u8 flags = in.readU8();
    const u8 volume = in.readU8();
    const std::string name = in.readFixedText(26);
    const u8 convert = in.readU8();
    const u8 pan = in.readU8();
    const u32 frames = in.readU32();
    const u32 loopStart = in.readU32();
    const u32 loopEnd = in.readU32();
    const u32 rate = in.readU32();
    in.seek(start + 72);
    const u32 dataAt = in.readU32();
    // Tested before the bank is touched, so a record cut short leaves no half-read header there.
    if (!in.ok()) return false;

    TSampleHeader& h = SampleHeaders[k];
    SampleNames[k] = name;
    h.Volume = static_cast<u16>(std::min<u8>(volume, 64) * 512);
    h.BytesPerSample = flags & SixteenBit ? 2 : 1;
    h.Channels = flags & Stereo ? 2 : 1;
    // The ping-pong bit counts only together with the loop bit.
    h.LoopType = flags & Loop ? (flags & PingPong ? LoopPingPong : LoopForward) : LoopNone;
    h.Panning = panningOf(pan);
    h.LoopStart = loopStart;
    h.LoopEnd = loopEnd;
    h.Rate = rate;
    // Stays 0 until the data has been read, so a failure below leaves no size without data.
    h.Size = 0;
    const bool hasData = (flags & HasData) && frames > 0;
    if (hasData) {
        in.seek(dataAt);
        SampleBlock data = flags & Compressed ? ReadCompressedITSample(in, frames, h.BytesPerSample,
                                                                       h.Channels, (convert & Delta215) != 0)
                                              : ReadPlanarSample(in, frames, h.BytesPerSample, h.Channels);
        if (!data) return false;
        // Frames count once for all channels: 1000 frames of 16-bit stereo take 4000 bytes.
        h.Size = frames * h.BytesPerSample * h.Channels;
        // Unsigned data has its sign bits flipped to become signed. The 16-bit call counts values,
        // the 8-bit call bytes, each over both channels.
        if (!(convert & SignedData)) {
            if (h.BytesPerSample == 2)
                FlipSign16(data.get(), h.Size / 2);
            else
                FlipSign8(data.get(), h.Size);
        }
        SampleData[k].store(data.release());
        if (sampleMode) makeSampleInstrument(k);
    }
    NormalizeSampleHeader(h, hasData);
    // Comes after the clamping, which can empty a loop: 5000 to 8000 in a sample of 4000 frames
    // becomes 4000 to 4000.
    if (h.LoopEnd <= h.LoopStart) h.LoopType = LoopNone;
    return true;
}

} // namespace qv2
