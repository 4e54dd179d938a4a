// Reading an extended module into the XM-mode song. What the song cannot hold (channels, patterns,
// instruments) refuses the file before the song is touched; value fields are clamped; once the song was
// cleared, any failure (data that ends early, memory exhausted) leaves the empty XM-mode song.
#include <algorithm>
#include <cstring>

#include "core/file_state.h"
#include "core/rounding.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/tempo.h"
#include "formats/codecs/delta_codec.h"
#include "formats/codecs/xm_pattern_codec.h"
#include "formats/io/file_activity.h"
#include "formats/io/song_limits.h"
#include "formats/modules/module_import.h"
#include "formats/modules/xm_module.h"
#include "formats/modules/xm_records.h"

namespace qv2 {

namespace {

constexpr u32 MinSampleHeaderSize = sizeof(XMSampleHeader);
// Where the order table starts, counted as the header size is (from the header-size field).
constexpr u32 OrdersOffset = offsetof(XMFileHeader, Orders) - XMHeaderSizeOffset;

std::string trimmed(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

template <std::size_t N>
std::string fieldText(const char (&field)[N]) {
    return trimmed(FieldView(field));
}

bool structureFits(const XMFileHeader& h) {
    return h.Channels >= 1 && h.Channels <= MaxSongTracks && h.Patterns <= MaxPatterns &&
           h.Instruments <= MaxXMInstruments;
}

void applyHeader(const XMFileHeader& h) {
    ModuleTitle = fieldText(h.Title);
    ModuleAuthorId = 0;
    if (SameTextIgnoringCase(FieldView(h.Tracker), XMTrackerName))
        std::memcpy(&ModuleAuthorId, h.Tracker + sizeof XMTrackerName, sizeof ModuleAuthorId);
    SongLength = std::clamp<u16>(u16{h.SongLength}, 1, MaxPatterns);
    // The restart position indexes the order list.
    RestartPosition = h.RestartPosition < SongLength ? h.RestartPosition : 0;
    NumTracks = h.Channels;
    NumPatterns = h.Patterns;
    NumInstruments = h.Instruments;
    const u8 speed = static_cast<u8>(h.Tempo);
    // A BPM within the header's range is taken whole (the writer stores up to 500); anything above it is
    // read by its low byte.
    const u16 bpm = h.BPM <= MaxSongBpm ? u16{h.BPM} : static_cast<u16>(h.BPM & 0xFF);
    ApplyModuleTempo(speed, bpm);
    std::memcpy(OrderList, h.Orders, sizeof OrderList);
}

bool readPatterns(ByteReader& in, ProgressSteps& progress) {
    for (int p = 0; p < NumPatterns; ++p) {
        const u64 start = in.tell();
        XMPatternHeader h{};
        in.read(h);
        // The data follows the header's own length, as long as it is (never inside the fields read).
        in.seek(start + std::max<u32>(u32{h.HeaderLength}, sizeof h));
        const std::vector<u8> packed = in.readBlock(h.PackedSize);
        if (!in.ok()) return false;
        PatternBlock block = UnpackXMPattern(packed, NumTracks, PastLastRow::Ignore);
        if (!block) return false;
        ClearInvalidNotes(block.get(), true);
        FreeSongBlock(PatternData[p]);
        PatternData[p] = block.release();
        PatternRows[p] = std::clamp<u16>(u16{h.Rows}, 1, MaxRows);
        progress.step();
    }
    return GiveOrderedPatternsBlocks();
}

void applyInstrument(int i, const XMInstrumentBody& b, int samples) {
    Instruments[i].SlotCount = static_cast<u16>(samples);
    InstrumentUsed[i - 1] = 1;
    ApplyXMInstrumentBlock(static_cast<u8>(i), b.Block, true);
}

void applySample(int i, int j, const XMSampleHeader& s) {
    TXMSampleHeader& h = XMSampleHeaders[i][j];
    const u8 bytes = (s.Type & XMSixteenBit) ? 2 : 1;
    h.Size = s.Length;
    h.Volume = std::min<u8>(s.Volume, 128);
    h.FineTune = s.FineTune;
    h.LoopType = XMLoopType(s.Type);
    h.Panning = s.Panning;
    h.RelativeNote = s.RelativeNote;
    h.Reserved = s.Reserved;
    h.BytesPerSample = bytes;
    h.Channels = 1;
    h.BytesPerFrame = bytes;
    h.Frames = s.Length / bytes;
    h.Rate = XMRate;
    const u32 loopEnd = static_cast<u32>(std::min<u64>((u64{s.LoopStart} + s.LoopLength) / bytes, h.Frames));
    h.LoopEnd = loopEnd;
    h.LoopStart = std::min(s.LoopStart / bytes, loopEnd);
    XMSampleNames[i][j] = fieldText(s.Name);
}

bool readSampleData(ByteReader& in, int i, int j, u32 length) {
    if (length > in.remaining()) return false;
    const TXMSampleHeader& h = XMSampleHeaders[i][j];
    const std::vector<u8> coded = in.readBlock(length);
    SampleBlock data = DeltaDecodeSample(coded, h.BytesPerSample, 1);
    if (!data) return false;
    XMSampleData[i][j].store(data.release());
    return true;
}

bool readInstruments(ByteReader& in, ProgressSteps& progress) {
    for (int i = 1; i <= NumInstruments; ++i) {
        const u64 start = in.tell();
        XMInstrumentHeader h{};
        in.read(h);
        // A file that ends before or inside an instrument header holds fewer instruments than it claims.
        if (!in.ok()) return false;
        InstrumentNames[i] = fieldText(h.Name);
        // The next item starts where the header says, never inside the part already read.
        const u64 next = start + std::max<u32>(u32{h.HeaderSize}, sizeof h);
        if (h.SampleCount == 0) {
            in.seek(next);
            if (!in.ok()) return false;
            progress.step();
            continue;
        }
        XMInstrumentBody body{};
        in.read(body);
        const int samples = std::min<int>(h.SampleCount, XMSamplesPerInstrument);
        applyInstrument(i, body, samples);
        in.seek(next);
        const u32 headerSize = std::max(u32{body.SampleHeaderSize}, MinSampleHeaderSize);
        // More samples than an instrument holds: their headers and data are passed over.
        std::vector<u32> lengths(h.SampleCount);
        for (int j = 0; j < h.SampleCount && in.ok(); ++j) {
            const u64 at = in.tell();
            XMSampleHeader s{};
            in.read(s);
            lengths[j] = s.Length;
            if (j < samples) applySample(i, j, s);
            in.seek(at + headerSize);
        }
        for (int j = 0; j < h.SampleCount && in.ok(); ++j) {
            if (j >= samples) {
                in.skip(lengths[j]);
            } else if (lengths[j] > 0 && !readSampleData(in, i, j, lengths[j])) {
                return false;
            }
        }
        if (!in.ok()) return false;
        progress.step();
    }
    return true;
}

} // namespace

bool ReadXMModule(ByteSource& source) {
    ByteReader in(source, EmbeddedModuleOffset);
    XMFileHeader h{};
    in.readBytes({reinterpret_cast<u8*>(&h), offsetof(XMFileHeader, Orders)});
    if (!SameTextIgnoringCase({h.Magic, XMMagicLength}, {XMMagic, XMMagicLength})) {
        ShowInvalidFormat();
        return false;
    }
    // The order table ends with the header: a shorter header holds fewer orders, the others are 0.
    const u64 orderBytes = h.HeaderSize > OrdersOffset ? u64{h.HeaderSize} - OrdersOffset : 0;
    in.readBytes({h.Orders, static_cast<std::size_t>(std::min<u64>(orderBytes, sizeof h.Orders))});
    if (!in.ok()) {
        ShowReadError();
        return false;
    }
    if (!structureFits(h)) {
        ShowInvalidFormat();
        return false;
    }

    return ReadIntoClearedSong(true, [&] {
        applyHeader(h);
        in.seek(u64{XMHeaderSizeOffset} + h.HeaderSize);
        ProgressSteps progress(NumPatterns + NumInstruments);
        return in.ok() && readPatterns(in, progress) && readInstruments(in, progress);
    });
}

bool ImportXMModule(const std::string& fileName) {
    return ImportModuleFile(fileName, ReadXMModule);
}

} // namespace qv2
