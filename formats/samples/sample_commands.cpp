// Saving, deleting, copying, pasting and processing the current sample.
#include "formats/samples/sample_commands.h"

#include <algorithm>
#include <cstring>

#include "core/config_state.h"
#include "core/engine_link.h"
#include "core/panel_rules.h"
#include "core/services.h"
#include "core/song_blocks.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "formats/io/block_ptr.h"
#include "formats/io/file_activity.h"
#include "formats/samples/sample_current.h"
#include "formats/samples/sample_headers.h"
#include "formats/samples/sample_loading.h"
#include "formats/samples/sample_registry_link.h"
#include "formats/samples/save_names.h"

namespace qv2 {

namespace {

constexpr int MsgSaveSample = 13;
constexpr int MsgReplaceSample = 22;
constexpr int MsgErase = 23;

u16 le16(const std::vector<u8>& b, std::size_t at) {
    return static_cast<u16>(b[at] | b[at + 1] << 8);
}
u32 le32(const std::vector<u8>& b, std::size_t at) {
    return b[at] | u32{b[at + 1]} << 8 | u32{b[at + 2]} << 16 | u32{b[at + 3]} << 24;
}
bool tagAt(const std::vector<u8>& b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

// The fields of a canonical PCM WAVE image that a paste takes.
struct WaveImageFormat {
    u16 channels;
    u32 rate;
    u16 blockAlign;
    u16 bits;
    u32 dataBytes;
};

std::optional<WaveImageFormat> readWaveImage(const std::vector<u8>& b) {
    if (b.size() < 44 || !tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE") || !tagAt(b, 12, "fmt ") ||
        !tagAt(b, 36, "data"))
        return std::nullopt;
    const WaveImageFormat f{le16(b, 22), le32(b, 24), le16(b, 32), le16(b, 34), le32(b, 40)};
    if (le16(b, 20) != 1 || (f.channels != 1 && f.channels != 2) || (f.bits != 8 && f.bits != 16))
        return std::nullopt;
    if (f.blockAlign != f.channels * (f.bits / 8) || f.dataBytes > b.size() - 44) return std::nullopt;
    return f;
}

std::string_view erasedWhat(bool instrument) {
    if (Language == 0) return instrument ? "cet instrument" : "cet échantillon";
    return instrument ? "this instrument" : "this sample";
}

} // namespace

bool CurrentSampleHasData() {
    const std::optional<SampleTarget> t = CurrentSampleTarget();
    return t && t->data().load() != nullptr && ShapeOf(*t).size != 0;
}

void SaveSampleCommand() {
    const std::optional<SampleTarget> t = CurrentSampleTarget();
    if (!t || ShapeOf(*t).size == 0) return;
    const SaveDefault d =
        SampleSaveDefault(t->xm ? std::string() : SampleFilePaths[t->slot].str(), t->name());
    FileChoice c;
    c.title = Msg[MsgSaveSample];
    c.filter = FileFilters[FilterSampleSave];
    c.folder = LastSampleFolder.str();
    c.name = d.name;
    c.filterIndex = d.filterIndex;
    const std::optional<std::string> answer = prompter().saveFile(c);
    if (!answer || answer->empty()) return;
    LastSampleFolder.assign(FolderOf(*answer));
    const std::string name =
        WithSampleSaveExtension(*answer, c.chosenFilterIndex != 0 ? c.chosenFilterIndex : c.filterIndex);
    // The path is the sample's only once the file holds it.
    if (SaveSample(name, t->instrument, t->slot, t->xm ? 1 : 0, 0) && !t->xm)
        SampleFilePaths[t->slot].assign(name);
}

void DeleteSampleCommand() {
    const std::optional<SampleTarget> t = CurrentSampleTarget();
    if (!t || !prompter().askYesNo(MsgWith(MsgErase, erasedWhat(false)))) return;
    DeleteSample(t->instrument, t->slot, t->xm, 0);
}

void DeleteInstrumentCommand() {
    if (CurInstrument < 1 || CurInstrument > InstrumentMax(XMModeOn())) return;
    if (!prompter().askYesNo(MsgWith(MsgErase, erasedWhat(true)))) return;
    DeleteInstrument(static_cast<u8>(CurInstrument), XMModeOn(), 0);
}

void CopySampleCommand(WaveClipboard& clipboard) {
    const std::optional<SampleTarget> t = CurrentSampleTarget();
    if (!t || !CurrentSampleHasData()) return;
    clipboard.setWave(WaveImage(t->instrument, t->slot, t->xm, 0, 0));
}

bool PasteSampleCommand(const WaveClipboard& clipboard) {
    const std::optional<SampleTarget> t = CurrentSampleTarget();
    if (!t || !clipboard.hasWave()) return false;
    const std::optional<std::vector<u8>> bytes = clipboard.wave();
    if (!bytes) return false;
    const std::optional<WaveImageFormat> f = readWaveImage(*bytes);
    if (!f) {
        prompter().warning(Msg[MsgInvalidFormat]);
        return false;
    }
    if (CurrentSampleHasData() && !prompter().askYesNo(Msg[MsgReplaceSample])) return false;

    // The new block first: without memory the sample keeps what it has.
    SampleBlock block = NewSampleBlock(f->dataBytes);
    if (!block && f->dataBytes != 0) {
        prompter().warning(Msg[MsgOutOfMemory]);
        return false;
    }
    if (f->dataBytes != 0) {
        std::memcpy(block.get(), bytes->data() + 44, f->dataBytes);
        if (f->bits == 8)
            for (u32 i = 0; i < f->dataBytes; ++i)
                block.get()[i] = static_cast<s8>(static_cast<u8>(block.get()[i]) - 128);
    }
    s8* old = t->data().exchange(nullptr);
    engineLink().stopVoices(t->instrument, t->slot, t->xm);
    const auto setShape = [&](auto& h) {
        h.Channels = static_cast<u8>(f->channels);
        h.BytesPerSample = static_cast<u8>(f->bits / 8);
        h.BytesPerFrame = static_cast<u8>(f->blockAlign);
        h.Size = f->dataBytes;
        h.Frames = f->dataBytes / f->blockAlign;
        h.LoopType = 0;
        h.LoopStart = 0;
        h.LoopEnd = 0;
    };
    if (t->xm) {
        TXMSampleHeader& h = t->xmHeader();
        setShape(h);
        h.Rate = FitXMRate(f->rate, h.RelativeNote);
        TInstrument& ins = Instruments[t->instrument];
        if (ins.SlotCount < t->slot + 1u) {
            ins.SlotCount = static_cast<u16>(t->slot + 1);
            InstrumentUsed[t->instrument - 1] = 1;
            FillInstrumentList();
        }
        NumInstruments = std::max<u16>(NumInstruments, t->instrument);
    } else {
        TSampleHeader& h = t->bankHeader();
        setShape(h);
        h.Rate = f->rate;
    }
    t->data().store(block.release());
    FreeSampleData(old);
    ShowCurrentSample();
    ui().sampleEditorReset();
    return true;
}

bool ProcessSampleCommand(TSampleFunctionProc routine, u32 tag) {
    const std::optional<SampleTarget> t = CurrentSampleTarget();
    if (!t || !routine || !CurrentSampleHasData()) return false;
    const SampleShape s = ShapeOf(*t);
    const bool whole = SmpSelStart == SmpSelEnd;
    ui().busy(true);
    routine(tag, CurInstrument, CurSample, t->data().load(), s.size, whole ? 0 : SmpSelStart,
            whole ? s.frames : SmpSelEnd, s.bytesPerSample, s.channels);
    ui().busy(false);
    ui().sampleEditorReset();
    return true;
}

} // namespace qv2
