// Writing the XM-mode song as an extended module: the header with this program's tracker name and the
// song's author id, the patterns packed, then each instrument with its samples (at most 16, each brought to
// what XM holds first), their data delta-coded.
#include <algorithm>
#include <cstring>
#include <new>

#include "core/song_state.h"
#include "formats/codecs/delta_codec.h"
#include "formats/codecs/xm_pattern_codec.h"
#include "formats/io/backup.h"
#include "formats/io/file_activity.h"
#include "formats/modules/xm_module.h"
#include "formats/modules/xm_records.h"
#include "formats/modules/xm_sample_export.h"

namespace qv2 {

namespace {

constexpr u32 PatternHeaderLength = 9;
constexpr u32 InstrumentWithSamples = 263; // the 243 bytes read, then 20 zero bytes
constexpr u32 InstrumentWithoutSamples = 33;
constexpr std::size_t InstrumentPadding = InstrumentWithSamples - 243;
constexpr u16 LinearFrequencies = 1;

// The highest instrument with samples or a name; 0 when there is none.
u16 lastInstrument() {
    for (int i = MaxXMInstruments; i >= 1; --i)
        if (Instruments[i].SlotCount > 0 || !InstrumentNames[i].empty()) return static_cast<u16>(i);
    return 0;
}

// 1 + the highest pattern of all 256 order entries.
u16 patternCount() {
    return static_cast<u16>(1 + *std::max_element(std::begin(OrderList), std::end(OrderList)));
}

XMFileHeader fileHeader() {
    XMFileHeader h{};
    std::memcpy(h.Magic, XMMagic, XMMagicLength);
    FillTextField(h.Title, ModuleTitle.view());
    h.Separator = 0x1A;
    // A song without an author id keeps the new-song value, 0.
    std::memcpy(h.Tracker, XMTrackerName, sizeof XMTrackerName);
    std::memcpy(h.Tracker + sizeof XMTrackerName, &ModuleAuthorId, sizeof ModuleAuthorId);
    h.Version = XMVersion;
    h.HeaderSize = XMHeaderSize;
    h.SongLength = SongLength;
    h.RestartPosition = RestartPosition;
    h.Channels = NumTracks;
    h.Patterns = NumPatterns;
    h.Instruments = NumInstruments;
    h.Flags = LinearFrequencies;
    h.Tempo = Speed.load();
    h.BPM = BPM.load();
    std::memcpy(h.Orders, OrderList, sizeof h.Orders);
    return h;
}

void writePatterns(ByteWriter& out, ProgressSteps& progress) {
    for (int p = 0; p < NumPatterns; ++p) {
        const std::vector<u8> packed =
            PatternData[p] ? PackXMPattern(static_cast<u8>(p), NumTracks) : std::vector<u8>{};
        XMPatternHeader h{PatternHeaderLength, 0, PatternRows[p], static_cast<u16>(packed.size())};
        out.write(h);
        out.writeBytes(packed);
        progress.step();
    }
}

XMInstrumentBody instrumentBody(int i) {
    XMInstrumentBody b{};
    b.SampleHeaderSize = sizeof(XMSampleHeader);
    b.Block = XMInstrumentBlockOf(static_cast<u8>(i));
    return b;
}

u32 framesToBytes(u64 frames, u8 bytesPerFrame) {
    return static_cast<u32>(std::min<u64>(frames * bytesPerFrame, UINT32_MAX));
}

XMSampleHeader sampleHeader(int i, int j) {
    const TXMSampleHeader& h = XMSampleHeaders[i][j];
    XMSampleHeader s{};
    s.Length = h.Size;
    const u32 loopStart = h.LoopStart;
    const u32 loopEnd = std::max(u32{h.LoopEnd}, loopStart);
    s.LoopStart = framesToBytes(loopStart, h.BytesPerFrame);
    s.LoopLength = framesToBytes(loopEnd - loopStart, h.BytesPerFrame);
    s.Volume = h.Volume;
    s.FineTune = h.FineTune;
    s.Type = static_cast<u8>(h.LoopType | (h.BytesPerSample == 2 ? XMSixteenBit : 0));
    s.Panning = h.Panning;
    s.RelativeNote = h.RelativeNote;
    s.Reserved = h.Reserved;
    FillTextField(s.Name, XMSampleNames[i][j].view());
    return s;
}

// False when a sample could not be converted ("Out of memory!" was shown).
bool writeInstruments(ByteWriter& out, ProgressSteps& progress) {
    for (int i = 1; i <= NumInstruments; ++i) {
        const int slots = Instruments[i].SlotCount;
        const int samples = std::min(slots, XMSamplesPerInstrument);
        XMInstrumentHeader h{};
        h.HeaderSize = slots > 0 ? InstrumentWithSamples : InstrumentWithoutSamples;
        FillTextField(h.Name, InstrumentNames[i].view());
        h.SampleCount = static_cast<u16>(samples);
        out.write(h);
        if (slots == 0) {
            out.writeU32(sizeof(XMSampleHeader));
            progress.step();
            continue;
        }
        out.write(instrumentBody(i));
        out.writeZeros(InstrumentPadding);
        for (int j = 0; j < samples; ++j) {
            if (!ConvertSampleForXM(i, j)) return false;
            out.write(sampleHeader(i, j));
        }
        for (int j = 0; j < samples; ++j) {
            const TXMSampleHeader& s = XMSampleHeaders[i][j];
            out.writeBytes(
                DeltaEncodeSample(XMSampleData[i][j].load(), s.Size, s.BytesPerSample, s.Channels));
        }
        progress.step();
    }
    return true;
}

} // namespace

bool ExportXMModule(const std::string& fileName) {
    NumInstruments = lastInstrument();
    if (XMSamplesNeedConversion(NumInstruments) &&
        prompter().message(Msg[MsgXMConversion], ProductCaption, MsgIcon::Question, MsgButtons::YesNo,
                           MsgAnswer::Yes) != MsgAnswer::Yes)
        return false;

    FileActivity activity(MsgSaving, fileName, false);
    const std::unique_ptr<SaveFile> file = CreateModuleFile(fileName);
    if (!file) return false;
    NumPatterns = patternCount();
    bool converted = true;
    const bool saved = WriteAndCommit(*file, [&](ByteWriter& out) {
        ProgressSteps progress(NumPatterns + NumInstruments);
        out.write(fileHeader());
        writePatterns(out, progress);
        // A sample that cannot be converted (memory was short, and said so) stops the writing.
        converted = writeInstruments(out, progress);
        if (!converted) throw std::bad_alloc();
    });
    if (!saved && converted) ShowSaveFailure(MsgSaveError, file.get());
    return saved;
}

} // namespace qv2
