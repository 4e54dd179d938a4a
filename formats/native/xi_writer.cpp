// Saving XI instruments: the rate turned into notes and fine tune from 8363 Hz, stereo data as mono, and no
// more than XI holds (12 envelope points, 16 samples).
#include <algorithm>
#include <cstring>
#include <new>

#include "core/song_state.h"
#include "formats/codecs/delta_codec.h"
#include "formats/codecs/sample_convert.h"
#include "formats/io/backup.h"
#include "formats/io/block_ptr.h"
#include "formats/io/file_activity.h"
#include "formats/io/song_limits.h"
#include "formats/native/instrument_file.h"
#include "formats/native/xi_records.h"

namespace qv2 {

using namespace xifile;

namespace {

// One sample to store: its header and its data as mono, delta-coded.
struct XISample {
    XISampleHeader header{};
    std::vector<u8> coded;
};

// Missing data, a zero size or a format that fails the check gives an empty result, which the
// header then records as length 0. Mono data is encoded straight from the song, while stereo goes
// through a private copy because ConvertSampleChannels changes the block and its size in place.
std::vector<u8> monoCoded(const s8* data, u32 size, u8 bytesPerSample, u8 channels) {
    if (!data || size == 0 || !ValidSampleFormat(bytesPerSample, channels)) return {};
    if (channels == 1) return DeltaEncodeSample(data, size, bytesPerSample, 1);
    SampleBlock copy = NewSampleBlock(size);
    if (!copy) throw std::bad_alloc();
    std::memcpy(copy.get(), data, size);
    u32 monoSize = size;
    if (!ConvertSampleChannels(copy, monoSize, bytesPerSample, channels)) throw std::bad_alloc();
    return DeltaEncodeSample(copy.get(), monoSize, bytesPerSample, 1);
}

template <class Header>
XISample xiSample(const Header& h, const s8* data, std::string_view name) {
    XISample out;
    XISampleHeader& x = out.header;
    out.coded = monoCoded(data, h.Size, h.BytesPerSample, h.Channels);
    const u32 bps = h.BytesPerSample;
    // The length is that of the bytes really stored, after any mixdown, so it matches what is
    // written behind the headers.
    x.Length = static_cast<u32>(out.coded.size());
    // Loop points are scaled by the sample width alone, as the stored data has one channel: a
    // 16-bit loop from 100 to 300 becomes start 200 and length 400. An end at or before the start
    // gives length 0 instead of wrapping around.
    x.LoopStart = h.LoopStart * bps;
    x.LoopLength = h.LoopEnd > h.LoopStart ? (h.LoopEnd - h.LoopStart) * bps : 0;
    x.Type = static_cast<u8>(h.LoopType | (bps == 2 ? XMSixteenBit : 0));
    FillTextField(x.Name, name);
    return out;
}

XISample nativeSample(u8 instrument, int slot) {
    const TInstrumentSlot& sl = InstrumentSlots[instrument][slot];
    const TSampleHeader& h = SampleHeaders[sl.Sample];
    XISample out = xiSample(h, SampleData[sl.Sample].load(), SampleNames[sl.Sample].view());
    // Base note 49 gives relative note 0 before the rate is counted in, and base note 37 gives 12.
    const XMTuning pitch = RetuneForXM(h.Rate, 49 - h.BaseNote, sl.FinePitch);
    // The song's volume is divided down to XM's scale, which ends at 64: 16384 becomes 32 and
    // 32768 becomes 64.
    out.header.Volume = static_cast<u8>(std::min(h.Volume / 512, 64));
    // Signed panning moves to XM's unsigned byte: 0 becomes 128 and -128 becomes 0.
    out.header.Panning = static_cast<u8>(h.Panning + 128);
    out.header.RelativeNote = pitch.relativeNote;
    out.header.FineTune = pitch.fineTune;
    return out;
}

XISample xmSample(u8 instrument, int sample) {
    const TXMSampleHeader& h = XMSampleHeaders[instrument][sample];
    XISample out =
        xiSample(h, XMSampleData[instrument][sample].load(), XMSampleNames[instrument][sample].view());
    const XMTuning pitch = RetuneForXM(h.Rate, h.RelativeNote, h.FineTune);
    out.header.Volume = std::min<u8>(h.Volume, 64);
    out.header.Panning = h.Panning;
    out.header.RelativeNote = pitch.relativeNote;
    out.header.FineTune = pitch.fineTune;
    return out;
}

XIHeader xiHeader(u8 instrument, int samples) {
    XIHeader h{};
    // Copies the 21 characters and leaves out the terminating zero, for which the field has no
    // room.
    std::memcpy(h.Magic, Magic, sizeof h.Magic);
    FillTextField(h.Name, InstrumentNames[instrument].view());
    h.Separator = 0x1A;
    FillTextField(h.Tracker, TrackerName);
    h.Version = WrittenVersion;
    h.Block = XMInstrumentBlockOf(instrument);
    h.SampleCount = static_cast<u16>(samples);
    return h;
}

} // namespace

bool SaveXIInstrument(const std::string& fileName, u8 instrument, bool xmMode) {
    if (instrument == 0 || (xmMode && instrument > MaxXMInstruments)) return false;
    FileActivity activity(MsgSaving, fileName, true);
    return WriteItemFile(fileName, [&](ByteWriter& out) {
        // What XI holds: 16 samples.
        const int count = std::min<int>(Instruments[instrument].SlotCount, XMSamplesPerInstrument);
        // The samples are encoded before the first write, because each header needs its coded
        // length and XI puts the headers ahead of the data. Running out of memory while encoding
        // therefore happens before anything reaches out.
        std::vector<XISample> samples;
        samples.reserve(static_cast<std::size_t>(count));
        for (int j = 0; j < count; ++j)
            samples.push_back(xmMode ? xmSample(instrument, j) : nativeSample(instrument, j));
        out.write(xiHeader(instrument, count));
        for (const XISample& s : samples) out.write(s.header);
        for (const XISample& s : samples) out.writeBytes(s.coded);
    });
}

} // namespace qv2
