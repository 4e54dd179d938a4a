// The native instrument file. Layout: "QI21"; u16 mode (0 native, 1 XM); name[32]; u32 428 (426 in XM
// mode); the TInstrument record (140 bytes, 138 in XM mode); the headers (first 8 bytes) of E envelopes,
// then their 16 points each (E = 4, or 2 in "QVI2" files); SlotCount slots; per slot its sample's
// name[32], u32 header size and header; per slot its sample's plain data. A sample used by several slots is
// stored once per slot.
#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <optional>

#include "core/engine_link.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "formats/io/backup.h"
#include "formats/io/block_ptr.h"
#include "formats/io/file_activity.h"
#include "formats/io/song_limits.h"
#include "formats/native/bank_samples.h"
#include "formats/native/instrument_file.h"

namespace qv2 {

namespace {

#pragma pack(push, 1)
struct InstrumentFileHeader {
    char Magic[4]; // "QI21", or "QVI2"
    u16 Mode;      // 0 saved in native mode, 1 in XM mode
    char Name[32];
    u32 RecordSize; // not read
};
#pragma pack(pop)
static_assert(sizeof(InstrumentFileHeader) == 42 && offsetof(InstrumentFileHeader, RecordSize) == 38);

constexpr char Magic[] = "QI21";
constexpr char OldMagic[] = "QVI2";
constexpr u32 RecordSize = 428;
constexpr std::size_t XMModeRecord = 138;
constexpr u32 StoredHeaderSize = sizeof(TSampleHeader);
constexpr std::size_t EnvelopeHead = offsetof(TEnvelope, Points);
constexpr std::size_t EnvelopePoints = sizeof(TEnvelope) - EnvelopeHead;

// One slot's sample as the file holds it.
struct SlotSample {
    std::string name;
    TSampleHeader header{};
    SampleBlock data;
};

// Everything a file brings, read in full before the song is touched.
struct InstrumentImage {
    std::string name;
    TInstrument record{};
    TEnvelope envelopes[4]{};
    TInstrumentSlot slots[NumSlots]{};
    std::vector<SlotSample> samples;
};

enum class ReadResult { Ok, Invalid, ReadError };

ReadResult readImage(ByteReader& in, u8 instrument, InstrumentImage& image) {
    InstrumentFileHeader h{};
    in.read(h);
    const bool current = SameTextIgnoringCase({h.Magic, 4}, {Magic, 4});
    if (!current && !SameTextIgnoringCase({h.Magic, 4}, {OldMagic, 4})) return ReadResult::Invalid;
    image.name = FieldView(h.Name);
    image.record = Instruments[instrument];
    in.readBytes({reinterpret_cast<u8*>(&image.record), h.Mode == 0 ? sizeof(TInstrument) : XMModeRecord});
    if (!in.ok()) return ReadResult::ReadError;
    if (image.record.SlotCount > NumSlots) return ReadResult::Invalid;
    ClampNoteMap(image.record, false);

    // An old file holds the volume and panning envelopes only; the others keep theirs.
    const int envelopes = current ? 4 : 2;
    std::copy(std::begin(InstrumentEnvelopes[instrument]), std::end(InstrumentEnvelopes[instrument]),
              std::begin(image.envelopes));
    for (int e = 0; e < envelopes; ++e)
        in.readBytes({reinterpret_cast<u8*>(&image.envelopes[e]), EnvelopeHead});
    for (int e = 0; e < envelopes; ++e)
        in.readBytes({reinterpret_cast<u8*>(&image.envelopes[e]) + EnvelopeHead, EnvelopePoints});
    for (TEnvelope& e : image.envelopes) ClampEnvelope(e);

    const int count = image.record.SlotCount;
    std::copy(std::begin(InstrumentSlots[instrument]), std::end(InstrumentSlots[instrument]),
              std::begin(image.slots));
    in.readBytes({reinterpret_cast<u8*>(image.slots), count * sizeof(TInstrumentSlot)});
    image.samples.resize(static_cast<std::size_t>(count));
    for (SlotSample& s : image.samples) {
        s.name = in.readFixedText(32);
        const u32 size = in.readU32();
        const u32 kept = std::min(size, StoredHeaderSize);
        in.readBytes({reinterpret_cast<u8*>(&s.header), kept});
        in.skip(size - kept);
    }
    for (SlotSample& s : image.samples) {
        // A size beyond the end of the file is cut to the bytes there.
        const u32 size = static_cast<u32>(std::min<u64>(s.header.Size, in.remaining()));
        s.header.Size = size;
        const bool playable = ValidSampleFormat(s.header.BytesPerSample, s.header.Channels) && size > 0;
        if (playable) {
            s.data = NewSampleBlock(size);
            if (!s.data) throw std::bad_alloc();
            in.readBytes({reinterpret_cast<u8*>(s.data.get()), size});
        } else {
            in.skip(size);
        }
        NormalizeSampleHeader(s.header, s.data != nullptr);
    }
    return in.ok() ? ReadResult::Ok : ReadResult::ReadError;
}

void install(u8 instrument, InstrumentImage& image, const std::vector<u8>& bank) {
    for (std::size_t j = 0; j < image.samples.size(); ++j) {
        const u8 s = bank[j];
        SlotSample& sample = image.samples[j];
        image.slots[j].Sample = s;
        SampleHeaders[s] = sample.header;
        SampleNames[s] = sample.name;
        SampleFileTimes[s] = {};
        ReplaceSampleData(SampleData[s], sample.data.release(), 0, s, false);
    }
    InstrumentNames[instrument] = image.name;
    Instruments[instrument] = image.record;
    std::copy(std::begin(image.envelopes), std::end(image.envelopes),
              std::begin(InstrumentEnvelopes[instrument]));
    std::copy(std::begin(image.slots), std::end(image.slots), std::begin(InstrumentSlots[instrument]));
    InstrumentUsed[instrument - 1] = 1;
    engineLink().calcInstrumentFilter(instrument);
}

// The end of every instrument load: the envelope tables and the instrument views follow the instrument.
struct InstrumentViewsRefresh {
    u8 instrument;
    ~InstrumentViewsRefresh() {
        BuildEnvelopeTables(instrument, EnvTablesBoth);
        FillInstrumentList();
        ui().instrumentNumberChanged();
    }
};

// Reads the whole file into image; false after the loader's message when it cannot.
bool readFile(const std::string& fileName, u8 instrument, InstrumentImage& image) {
    const std::unique_ptr<FileSource> file = OpenItemFile(fileName);
    if (!file) return false;
    ByteReader in(*file);
    ReadResult result = ReadResult::ReadError;
    try {
        result = readImage(in, instrument, image);
    } catch (const std::bad_alloc&) {
        result = ReadResult::ReadError;
    }
    if (result == ReadResult::Invalid) ShowInvalidFormat();
    if (result == ReadResult::ReadError) ShowReadError();
    return result == ReadResult::Ok;
}

} // namespace

bool CheckInstrumentFile(const std::string& fileName, bool xmMode) {
    if (xmMode) {
        ShowInvalidFormat();
        return false;
    }
    InstrumentImage image;
    return readFile(fileName, 1, image);
}

bool LoadInstrumentFile(const std::string& fileName, u8 instrument, bool xmMode) {
    if (instrument == 0) return false;
    FileActivity activity(MsgReading, fileName, true);
    if (xmMode) {
        ShowInvalidFormat();
        return false;
    }
    InstrumentViewsRefresh refresh{instrument};
    InstrumentImage image;
    if (!readFile(fileName, instrument, image)) return false;

    const std::vector<u8> bank = FreeBankSamples(static_cast<int>(image.samples.size()));
    if (bank.size() < image.samples.size()) {
        prompter().error(Msg[MsgOutOfMemory]);
        return false;
    }
    install(instrument, image, bank);
    return true;
}

bool SaveInstrumentFile(const std::string& fileName, u8 instrument, bool xmMode) {
    if (instrument == 0) return false;
    FileActivity activity(MsgSaving, fileName, true);
    if (xmMode) {
        ShowInvalidFormat();
        return false;
    }
    return WriteItemFile(fileName, [&](ByteWriter& out) {
        const TInstrument& ins = Instruments[instrument];
        out.writeTag(Magic);
        out.writeU16(0);
        out.writeFixedText(InstrumentNames[instrument].view(), 32);
        out.writeU32(RecordSize);
        out.write(ins);
        const TEnvelope* envelopes = InstrumentEnvelopes[instrument];
        for (int e = 0; e < 4; ++e)
            out.writeBytes({reinterpret_cast<const u8*>(&envelopes[e]), EnvelopeHead});
        for (int e = 0; e < 4; ++e)
            out.writeBytes({reinterpret_cast<const u8*>(&envelopes[e]) + EnvelopeHead, EnvelopePoints});
        const int count = std::min<int>(ins.SlotCount, NumSlots);
        out.writeBytes(
            {reinterpret_cast<const u8*>(InstrumentSlots[instrument]), count * sizeof(TInstrumentSlot)});
        for (int j = 0; j < count; ++j) {
            const u8 s = InstrumentSlots[instrument][j].Sample;
            // A sample without data is stored with none, so the data that follows matches the headers.
            TSampleHeader h = SampleHeaders[s];
            if (SampleData[s].load() == nullptr) h.Size = h.Frames = 0;
            out.writeFixedText(SampleNames[s].view(), 32);
            out.writeU32(StoredHeaderSize);
            out.write(h);
        }
        for (int j = 0; j < count; ++j) {
            const u8 s = InstrumentSlots[instrument][j].Sample;
            if (const s8* data = SampleData[s].load())
                out.writeBytes({reinterpret_cast<const u8*>(data), SampleHeaders[s].Size});
        }
    });
}

} // namespace qv2
