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
#include "formats/samples/wave_clip.h"

namespace qv2 {

namespace {

constexpr int MsgSaveSample = 13;
constexpr int MsgReplaceSample = 22;
constexpr int MsgErase = 23;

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
    // Paths are kept for bank samples only, so an XM sample gets its default from its name alone.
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
    // The folder is remembered as soon as a name is chosen, even if the save then fails.
    LastSampleFolder.assign(FolderOf(*answer));
    // The proposed filter decides the extension when chosenFilterIndex is 0.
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
    // Instrument numbers start at 1, and the range is checked before the question is asked.
    if (CurInstrument < 1 || CurInstrument > InstrumentMax(XMModeOn())) return;
    if (!prompter().askYesNo(MsgWith(MsgErase, erasedWhat(true)))) return;
    DeleteInstrument(static_cast<u8>(CurInstrument), XMModeOn(), 0);
}

void CopySampleCommand(WaveClipboard& clipboard) {
    const std::optional<SampleTarget> t = CurrentSampleTarget();
    if (!t || !CurrentSampleHasData()) return;
    // A start and count of 0 ask for the whole sample.
    clipboard.setWave(WaveImage(t->instrument, t->slot, t->xm, 0, 0));
}

// Whatever can fail or be declined comes before the old data is detached, so each return of false
// leaves the sample as it was.
bool PasteSampleCommand(const WaveClipboard& clipboard) {
    const std::optional<SampleTarget> t = CurrentSampleTarget();
    if (!t || !clipboard.hasWave()) return false;
    const std::optional<std::vector<u8>> bytes = clipboard.wave();
    if (!bytes) return false;
    const std::optional<WaveClipFormat> f = ReadWaveClip(*bytes);
    if (!f) {
        prompter().warning(Msg[MsgInvalidFormat]);
        return false;
    }
    // Asked only after the clip has proved readable, and only when there is data to lose.
    if (CurrentSampleHasData() && !prompter().askYesNo(Msg[MsgReplaceSample])) return false;

    // The new block first: without memory the sample keeps what it has.
    SampleBlock block = NewSampleBlock(f->dataBytes);
    // A null block is a failure only when bytes were needed; an empty clip goes on and leaves the
    // sample without data.
    if (!block && f->dataBytes != 0) {
        prompter().warning(Msg[MsgOutOfMemory]);
        return false;
    }
    if (f->dataBytes != 0) {
        std::memcpy(block.get(), bytes->data() + WaveClipHeaderBytes, f->dataBytes);
        // 8-bit WAVE data is unsigned and sample data signed: 0 becomes -128, 128 becomes 0 and
        // 255 becomes 127.
        if (f->bits == 8)
            for (u32 i = 0; i < f->dataBytes; ++i)
                block.get()[i] = static_cast<s8>(static_cast<u8>(block.get()[i]) - 128);
    }
    // The pointer is null while the header changes, so code that loads it meanwhile cannot pair
    // the old bytes with the new shape. The voices are stopped next, before the old block is freed
    // at the end.
    s8* old = t->data().exchange(nullptr);
    engineLink().stopVoices(t->instrument, t->slot, t->xm);
    // Generic because the bank and XM headers are different types with the same field names. The
    // loop is switched off, as the old points may lie beyond the new data.
    const auto setShape = [&](auto& h) {
        h.Channels = static_cast<u8>(f->channels);
        h.BytesPerSample = static_cast<u8>(f->bits / 8);
        h.BytesPerFrame = static_cast<u8>(f->blockAlign);
        h.Size = f->dataBytes;
        // 1000 bytes of 16-bit stereo, with a blockAlign of 4, make 250 frames.
        h.Frames = f->dataBytes / f->blockAlign;
        h.LoopType = 0;
        h.LoopStart = 0;
        h.LoopEnd = 0;
    };
    if (t->xm) {
        TXMSampleHeader& h = t->xmHeader();
        setShape(h);
        // The slot keeps its RelativeNote, and the clip's rate is fitted to it; a bank sample
        // takes the rate directly.
        h.Rate = FitXMRate(f->rate, h.RelativeNote);
        CountXMSampleSlot(*t);
    } else {
        TSampleHeader& h = t->bankHeader();
        setShape(h);
        h.Rate = f->rate;
    }
    // Published only once the header is complete; release() hands the block over to the sample.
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
    // An empty selection stands for all frames. The range is passed in frames, while s.size is in
    // bytes.
    const bool whole = SmpSelStart == SmpSelEnd;
    ui().busy(true);
    // The routine works on the live block itself; its size and format go in as plain values and no
    // header is updated afterwards.
    routine(tag, CurInstrument, CurSample, t->data().load(), s.size, whole ? 0 : SmpSelStart,
            whole ? s.frames : SmpSelEnd, s.bytesPerSample, s.channels);
    ui().busy(false);
    ui().sampleEditorReset();
    return true;
}

} // namespace qv2
