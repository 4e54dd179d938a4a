// FastTracker's XI instrument: "Extended Instrument: ", name[22], $1A, tracker name[20], version, the
// sample of each of 96 notes, 12-point volume and panning envelopes with their counts, loops and flags,
// auto-vibrato and fade-out, 22 reserved bytes, the sample count at offset 296, 40-byte sample headers,
// then each sample's data delta-coded mono.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "core/rounding.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "formats/backup.h"
#include "formats/bank_samples.h"
#include "formats/block_ptr.h"
#include "formats/delta_codec.h"
#include "formats/file_activity.h"
#include "formats/instrument_file.h"
#include "formats/sample_convert.h"
#include "formats/song_limits.h"

namespace qv2 {

namespace {

// Envelope points the file has room for; loading and saving both cut the point count to it.
constexpr int XIPoints = 12;

#pragma pack(push, 1)
// Read and written as one raw block, so field order, widths and packing are the file format
// itself.
struct XIHeader {
    char Magic[21]; // "Extended Instrument: "
    char Name[22];
    u8 Separator; // $1A
    char Tracker[20];
    u16 Version;
    u8 NoteMap[96];
    TEnvelopePoint VolumePoints[XIPoints];
    TEnvelopePoint PanningPoints[XIPoints];
    u8 VolumeCount;
    u8 PanningCount;
    u8 VolumeSustain;
    u8 VolumeLoopStart;
    u8 VolumeLoopEnd;
    u8 PanningSustain;
    u8 PanningLoopStart;
    u8 PanningLoopEnd;
    u8 VolumeFlags;
    u8 PanningFlags;
    u8 VibratoType;
    u8 VibratoSweep;
    u8 VibratoDepth;
    u8 VibratoRate;
    u16 FadeOut;
    u8 Reserved[22];
    u16 SampleCount;
};

// Loop points count bytes here but frames in the program's headers; applySampleFormat and xiSample
// convert between the two.
struct XISampleHeader {
    u32 Length;     // bytes
    u32 LoopStart;  // bytes
    u32 LoopLength; // bytes
    u8 Volume;      // 0..64
    s8 FineTune;    // 1/128 semitone
    u8 Type;        // bits 0..1 loop type, bit 4 16-bit
    u8 Panning;     // 0..255
    s8 RelativeNote;
    u8 Reserved;
    char Name[22];
};
#pragma pack(pop)
static_assert(sizeof(XIHeader) == 298);
// 21 + 22 + 1 + 20 + 2 = 66 for the note map; its 96 bytes lead to 162, and each envelope's 12
// points take 48 more.
static_assert(offsetof(XIHeader, NoteMap) == 66 && offsetof(XIHeader, VolumePoints) == 162);
static_assert(offsetof(XIHeader, PanningPoints) == 210 && offsetof(XIHeader, VolumeCount) == 258);
static_assert(offsetof(XIHeader, VolumeFlags) == 266 && offsetof(XIHeader, VibratoType) == 268);
static_assert(offsetof(XIHeader, FadeOut) == 272 && offsetof(XIHeader, SampleCount) == 296);
static_assert(sizeof(XISampleHeader) == 40 && offsetof(XISampleHeader, Volume) == 12);
static_assert(offsetof(XISampleHeader, RelativeNote) == 16 && offsetof(XISampleHeader, Name) == 18);

constexpr char Magic[] = "Extended Instrument: ";
constexpr char TrackerName[] = "Quorvalind 2.0";
constexpr u16 WrittenVersion = 0x0102;
constexpr u8 Sixteen = 0x10;
// XI stores no sample rate, only a tuning relative to this one, so each loaded sample gets this
// rate.
constexpr u32 XIRate = 8363;

// Trailing spaces count as padding: a field of spaces gives an empty name.
std::string trimmedName(const char (&field)[22]) {
    std::string name(FieldView(field));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// Copies one envelope, volume or panning, from the file's separate fields into the program's
// single record.
void readEnvelope(TEnvelope& e, const TEnvelopePoint (&points)[XIPoints], u8 flags, u8 count, u8 sustain,
                  u8 loopStart, u8 loopEnd) {
    // Clears the whole array first, so points beyond those of the file do not keep values of the
    // former instrument.
    std::memset(e.Points, 0, sizeof e.Points);
    std::memcpy(e.Points, points, sizeof points);
    e.Flags = flags;
    e.PointCount = std::min<u8>(count, XIPoints);
    e.SustainPoint = sustain;
    e.LoopStart = loopStart;
    e.LoopEnd = loopEnd;
    // Comes last, as it needs every field set: the sustain and loop indexes were taken unchecked
    // from the file.
    ClampEnvelope(e);
}

// The samples argument is the number really taken, not the file's count, so SlotCount covers just
// the slots LoadXIInstrument fills.
void applyInstrument(u8 instrument, const XIHeader& h, bool xmMode, int samples) {
    InstrumentNames[instrument] = trimmedName(h.Name);
    TInstrument& ins = Instruments[instrument];
    std::memcpy(ins.NoteMap, h.NoteMap, sizeof ins.NoteMap);
    ClampNoteMap(ins, xmMode);
    TEnvelope* env = InstrumentEnvelopes[instrument];
    readEnvelope(env[EnvVolume], h.VolumePoints, h.VolumeFlags, h.VolumeCount, h.VolumeSustain,
                 h.VolumeLoopStart, h.VolumeLoopEnd);
    readEnvelope(env[EnvPanning], h.PanningPoints, h.PanningFlags, h.PanningCount, h.PanningSustain,
                 h.PanningLoopStart, h.PanningLoopEnd);
    ins.VibratoType = h.VibratoType;
    ins.VibratoSweep = h.VibratoSweep;
    ins.VibratoDepth = h.VibratoDepth;
    ins.VibratoRate = h.VibratoRate;
    ins.FadeOut = h.FadeOut;
    ins.SlotCount = static_cast<u16>(samples);
    // This table counts from 0, the instrument tables above are indexed by the number itself.
    InstrumentUsed[instrument - 1] = 1;
}

// The fields both sample tables share, from an XI header (loop points in frames).
template <class Header>
void applySampleFormat(Header& h, const XISampleHeader& x) {
    h.Size = x.Length;
    h.BytesPerSample = (x.Type & Sixteen) ? 2 : 1;
    h.Channels = 1;
    h.LoopType = x.Type & 7;
    // Relies on BytesPerSample set above: for 16-bit data, byte 200 with a length of 400 gives
    // frames 100 to 300.
    h.LoopStart = x.LoopStart / h.BytesPerSample;
    // The sum is made in 64 bits, because start plus length from a file can pass 32 bits.
    h.LoopEnd = static_cast<u32>((u64{x.LoopStart} + x.LoopLength) / h.BytesPerSample);
    h.Rate = XIRate;
}

// Fills one free bank sample and points the instrument's slot at it. The tuning is split: the
// relative note goes into the sample's base note, the fine tune into the slot.
void applyNativeSample(u8 instrument, int slot, u8 bank, const XISampleHeader& x) {
    // A cleared header (and no name or path) to start from.
    SampleHeaders[bank] = TSampleHeader{};
    ClearSample(0, bank, false);
    TSampleHeader h = SampleHeaders[bank];
    applySampleFormat(h, x);
    // Full volume 64 becomes 32768. Cutting to 64 first keeps the product within 16 bits.
    h.Volume = static_cast<u16>(std::min<u8>(x.Volume, 64) * 512);
    // -128 is surround, which an XI panning of 0 does not mean.
    h.Panning = static_cast<s8>(std::max(x.Panning - 128, -127));
    // Relative note 0 gives base note 49, and 12 gives 37; nativeSample turns this round when
    // saving.
    h.BaseNote = static_cast<u8>(std::clamp(49 - x.RelativeNote, 0, 255));
    SampleHeaders[bank] = h;
    SampleNames[bank] = FieldView(x.Name);
    InstrumentSlots[instrument][slot].Sample = bank;
    InstrumentSlots[instrument][slot].FinePitch = x.FineTune;
}

// The raw copy brings volume, tuning and panning, which need no conversion here; applySampleFormat
// then replaces the size, format and loop fields, whose meaning differs.
void applyXMSample(u8 instrument, int sample, const XISampleHeader& x) {
    TXMSampleHeader h{};
    std::memcpy(&h, &x, 18); // size, loop start, loop length, volume, finetune, type, panning, note, reserved
    applySampleFormat(h, x);
    XMSampleHeaders[instrument][sample] = h;
    XMSampleNames[instrument][sample] = FieldView(x.Name);
}

} // namespace

// Reads all headers before it stores anything, so a file of another kind, or one that ends within
// the headers, leaves the instrument's settings and samples alone. Once applyInstrument has run
// there is no way back: false after a memory shortage means the instrument was replaced but some
// samples have no data.
bool LoadXIInstrument(const std::string& fileName, u8 instrument, bool xmMode) {
    if (instrument == 0 || (xmMode && instrument > MaxXMInstruments)) return false;
    FileActivity activity(MsgReading, fileName, true);
    const std::unique_ptr<FileSource> file = OpenItemFile(fileName);
    if (!file) return false;
    ByteReader in(*file);
    XIHeader h{};
    in.read(h);
    // Compares the field's 21 characters, without the constant's terminating zero.
    if (!SameTextIgnoringCase({h.Magic, sizeof h.Magic}, {Magic, sizeof h.Magic})) {
        ShowInvalidFormat();
        return false;
    }
    std::vector<XISampleHeader> headers(h.SampleCount);
    // Headers beyond the limit are read too, since the first sample's data starts after the last
    // header.
    for (XISampleHeader& x : headers) in.read(x);
    if (!in.ok()) {
        ShowReadError();
        BuildEnvelopeTables(instrument, EnvTablesBoth);
        ui().instrumentNumberChanged();
        return false;
    }
    // As many samples as the instrument can take: 16 in XM mode, the free bank samples up to 64 in
    // native mode. The rest are skipped with their data.
    const std::vector<u8> bank =
        xmMode ? std::vector<u8>() : FreeBankSamples(std::min<int>(h.SampleCount, NumSlots));
    // A file with 20 samples gives 16 in XM mode, and in native mode as many of the 20 as found a
    // free bank sample.
    const int taken =
        xmMode ? std::min<int>(h.SampleCount, XMSamplesPerInstrument) : static_cast<int>(bank.size());
    applyInstrument(instrument, h, xmMode, taken);
    bool complete = true;
    for (int j = 0; j < static_cast<int>(headers.size()); ++j) {
        const XISampleHeader& x = headers[j];
        // A length beyond the end of the file is cut to the bytes left, so a truncated file still
        // loads; samples after the cut get size 0.
        const u32 size = static_cast<u32>(std::min<u64>(x.Length, in.remaining()));
        if (j >= taken) {
            // Keeps the reader at the start of the next sample's data.
            in.skip(size);
            continue;
        }
        const std::vector<u8> coded = in.readBlock(size);
        const u8 bytesPerSample = (x.Type & Sixteen) ? 2 : 1;
        SampleBlock data = size > 0 ? DeltaDecodeSample(coded, bytesPerSample, 1) : nullptr;
        // An empty sample is no error. Null despite bytes counts as a memory shortage, and the
        // loop goes on with the other samples.
        if (size > 0 && !data) complete = false;
        if (xmMode) {
            applyXMSample(instrument, j, x);
            // The header still has the file's length, so the size really read goes in before the
            // header is normalized.
            XMSampleHeaders[instrument][j].Size = size;
            NormalizeXMSampleHeader(XMSampleHeaders[instrument][j], data != nullptr);
            ReplaceSampleData(XMSampleData[instrument][j], data.release(), instrument, static_cast<u16>(j),
                              true);
        } else {
            applyNativeSample(instrument, j, bank[j], x);
            SampleHeaders[bank[j]].Size = size;
            NormalizeSampleHeader(SampleHeaders[bank[j]], data != nullptr);
            // Bank data is addressed by its bank number, not by the slot j, and belongs to no
            // instrument, hence the 0.
            ReplaceSampleData(SampleData[bank[j]], data.release(), 0, bank[j], false);
        }
    }
    // applyInstrument replaced both envelopes, so both tables are built anew.
    BuildEnvelopeTables(instrument, EnvTablesBoth);
    FillInstrumentList();
    ui().instrumentNumberChanged();
    // Reported once after the loop, however many samples failed.
    if (!complete) prompter().error(Msg[MsgOutOfMemory]);
    return complete;
}

namespace {

struct XIPitch {
    s8 relativeNote;
    s8 fineTune;
};

// The rate expressed as notes and 1/128 semitones away from 8363 Hz, added to the sample's own tuning.
XIPitch xiPitch(u32 rate, int relativeNote, int fine) {
    // The logarithm of 0 would not be finite, so a missing rate counts as the standard one.
    if (rate == 0) rate = XIRate;
    if (rate == XIRate) return {static_cast<s8>(relativeNote), static_cast<s8>(fine)};
    const long double x = 12.0L * std::log2(static_cast<long double>(rate) / XIRate);
    // Whole semitones first, then the rest in 1/128: 44100 Hz lies about 28.78 semitones up, which
    // gives 29 and -28.
    long double r = static_cast<long double>(RoundHalfEven(x));
    long double f = static_cast<long double>(RoundHalfEven((x - r) * 128.0L));
    // The sum with the sample's own fine tune must fit a signed byte, so 128 steps are traded for
    // one semitone: -28 with a fine tune of -110 would be -138, and becomes -10 with the note one
    // lower.
    if (f + fine < -128) {
        f += 128;
        r -= 1;
    } else if (f + fine > 127) {
        f -= 128;
        r += 1;
    }
    return {static_cast<s8>(static_cast<int>(r) + relativeNote), static_cast<s8>(static_cast<int>(f) + fine)};
}

// One sample to store: its header and its data as mono, delta-coded.
struct XISample {
    XISampleHeader header{};
    std::vector<u8> coded;
};

// No data or an invalid format gives an empty result, which is stored as a sample of length 0. A
// memory shortage throws instead, so that it cannot pass for an empty sample.
std::vector<u8> monoCoded(const s8* data, u32 size, u8 bytesPerSample, u8 channels) {
    if (!data || size == 0 || !ValidSampleFormat(bytesPerSample, channels)) return {};
    if (channels == 1) return DeltaEncodeSample(data, size, bytesPerSample, 1);
    // The conversion changes block and size in place, so it works on a copy and the song keeps its
    // stereo data.
    SampleBlock copy = NewSampleBlock(size);
    if (!copy) throw std::bad_alloc();
    std::memcpy(copy.get(), data, size);
    u32 monoSize = size;
    if (!ConvertSampleChannels(copy, monoSize, bytesPerSample, channels)) throw std::bad_alloc();
    return DeltaEncodeSample(copy.get(), monoSize, bytesPerSample, 1);
}

// Does the part both sample tables share; volume, panning and tuning are left to the callers,
// because the tables store them differently.
template <class Header>
XISample xiSample(const Header& h, const s8* data, std::string_view name) {
    XISample out;
    XISampleHeader& x = out.header;
    out.coded = monoCoded(data, h.Size, h.BytesPerSample, h.Channels);
    const u32 bps = h.BytesPerSample;
    x.Length = static_cast<u32>(out.coded.size());
    // The stored data is mono, so a frame takes bps bytes whatever the source's channels: frame
    // 100 of 16-bit data is byte 200.
    x.LoopStart = h.LoopStart * bps;
    // An end at or before the start gives length 0; the unsigned subtraction would wrap.
    x.LoopLength = h.LoopEnd > h.LoopStart ? (h.LoopEnd - h.LoopStart) * bps : 0;
    x.Type = static_cast<u8>(h.LoopType | (bps == 2 ? Sixteen : 0));
    FillTextField(x.Name, name);
    return out;
}

// Takes the fine tune from the instrument's slot and the rest from the bank sample, the reverse of
// applyNativeSample, with the sample's rate folded into the tuning.
XISample nativeSample(u8 instrument, int slot) {
    const TInstrumentSlot& sl = InstrumentSlots[instrument][slot];
    const TSampleHeader& h = SampleHeaders[sl.Sample];
    XISample out = xiSample(h, SampleData[sl.Sample].load(), SampleNames[sl.Sample].view());
    const XIPitch pitch = xiPitch(h.Rate, 49 - h.BaseNote, sl.FinePitch);
    // 32768 / 512 = 64, and anything louder is cut to 64.
    out.header.Volume = static_cast<u8>(std::min(h.Volume / 512, 64));
    // Moves the centre from 0 to 128.
    out.header.Panning = static_cast<u8>(h.Panning + 128);
    out.header.RelativeNote = pitch.relativeNote;
    out.header.FineTune = pitch.fineTune;
    return out;
}

// Here the sample header itself holds both parts of the tuning, so no slot is consulted.
XISample xmSample(u8 instrument, int sample) {
    const TXMSampleHeader& h = XMSampleHeaders[instrument][sample];
    XISample out =
        xiSample(h, XMSampleData[instrument][sample].load(), XMSampleNames[instrument][sample].view());
    const XIPitch pitch = xiPitch(h.Rate, h.RelativeNote, h.FineTune);
    out.header.Volume = std::min<u8>(h.Volume, 64);
    out.header.Panning = h.Panning;
    out.header.RelativeNote = pitch.relativeNote;
    out.header.FineTune = pitch.fineTune;
    return out;
}

// Starts zeroed, so the reserved bytes are written as 0.
XIHeader xiHeader(u8 instrument, int samples) {
    const TInstrument& ins = Instruments[instrument];
    const TEnvelope* env = InstrumentEnvelopes[instrument];
    XIHeader h{};
    std::memcpy(h.Magic, Magic, sizeof h.Magic);
    FillTextField(h.Name, InstrumentNames[instrument].view());
    h.Separator = 0x1A;
    FillTextField(h.Tracker, TrackerName);
    h.Version = WrittenVersion;
    std::memcpy(h.NoteMap, ins.NoteMap, sizeof h.NoteMap);
    // Takes just the first 12 points, and the counts below are cut to match.
    std::memcpy(h.VolumePoints, env[EnvVolume].Points, sizeof h.VolumePoints);
    std::memcpy(h.PanningPoints, env[EnvPanning].Points, sizeof h.PanningPoints);
    h.VolumeCount = std::min<u8>(env[EnvVolume].PointCount, XIPoints);
    h.PanningCount = std::min<u8>(env[EnvPanning].PointCount, XIPoints);
    h.VolumeSustain = env[EnvVolume].SustainPoint;
    h.VolumeLoopStart = env[EnvVolume].LoopStart;
    h.VolumeLoopEnd = env[EnvVolume].LoopEnd;
    h.PanningSustain = env[EnvPanning].SustainPoint;
    h.PanningLoopStart = env[EnvPanning].LoopStart;
    h.PanningLoopEnd = env[EnvPanning].LoopEnd;
    h.VolumeFlags = env[EnvVolume].Flags;
    h.PanningFlags = env[EnvPanning].Flags;
    h.VibratoType = ins.VibratoType;
    h.VibratoSweep = ins.VibratoSweep;
    h.VibratoDepth = ins.VibratoDepth;
    h.VibratoRate = ins.VibratoRate;
    h.FadeOut = ins.FadeOut;
    h.SampleCount = static_cast<u16>(samples);
    return h;
}

} // namespace

// The samples are encoded before the first byte is written, because their headers hold the encoded
// lengths and precede all data.
bool SaveXIInstrument(const std::string& fileName, u8 instrument, bool xmMode) {
    if (instrument == 0 || (xmMode && instrument > MaxXMInstruments)) return false;
    FileActivity activity(MsgSaving, fileName, true);
    return WriteItemFile(fileName, [&](ByteWriter& out) {
        // What XI holds: 16 samples.
        const int count = std::min<int>(Instruments[instrument].SlotCount, XMSamplesPerInstrument);
        std::vector<XISample> samples;
        for (int j = 0; j < count; ++j)
            samples.push_back(xmMode ? xmSample(instrument, j) : nativeSample(instrument, j));
        out.write(xiHeader(instrument, count));
        // Two passes in the same order: LoadXIInstrument expects all the headers, then the data
        // blocks in header order.
        for (const XISample& s : samples) out.write(s.header);
        for (const XISample& s : samples) out.writeBytes(s.coded);
    });
}

} // namespace qv2
