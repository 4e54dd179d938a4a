/*
 * Rewrites the loaded song between a shared sample bank with slots and samples owned by each
 * instrument. ChangeModuleMode asks, stops playback and sound, sets ModuleMode, runs one
 * conversion, rebuilds the sample pointers and then restores sound and playback. Each conversion
 * handles pattern cells first and then samples, moving data blocks from one owner to the other
 * where it can instead of copying them. The old side is cleared only after everything needed from
 * it has been taken over.
 */
#include "core/mode_conversion.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "core/audio_settings.h"
#include "core/cell_conversion.h"
#include "core/engine_link.h"
#include "core/pattern_selection.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/render_gate.h"
#include "core/services.h"
#include "core/song_blocks.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/tempo.h"
#include "core/user_texts.h"
#include "core/xm_rate.h"

namespace qv2 {

namespace {

constexpr int CellsPerPattern = MaxRows * MaxSongTracks; // 8,192
constexpr std::size_t XMTitleChars = 20;
constexpr u16 DefaultBeatLength = 21168;
constexpr u8 XMSampleNameChars = 22;

// Every pattern block is rewritten in place: cell i sits at i * 7 natively and at i * 5 in XM mode, so the
// smaller layout is written forwards and the larger one backwards without overrunning an unread cell.
void convertPatternsToXM() {
    for (u8* block : PatternData) {
        if (!block) continue;
        for (int i = 0; i < CellsPerPattern; ++i)
            CopyCellBetweenModes(block + i * XMCellSize, 1, block + i * NativeCellSize, 0);
        // The shorter cells leave old native bytes behind them in the block, which are zeroed
        // here.
        std::memset(block + XMPatternBytes, 0, PatternBlockBytes - XMPatternBytes);
    }
}

void convertPatternsToNative() {
    for (u8* block : PatternData) {
        if (!block) continue;
        // Cell 1 is written to bytes 7..13 while XM cell 2 lies at 10..14, so going forwards would
        // destroy cell 2 before it is read.
        for (int i = CellsPerPattern - 1; i >= 0; --i)
            CopyCellBetweenModes(block + i * NativeCellSize, 0, block + i * XMCellSize, 1);
    }
}

// Detaches every block under the gate and frees them after it is released. By then the table no
// longer leads to them, and the gate is not held during the frees.
void dropAutomation() {
    std::array<TAutomationBlock*, MaxPatterns * NumTrackEntries> old{};
    {
        GateGuard gate;
        std::memset(AutomationMask, 0, sizeof AutomationMask);
        auto* slot = old.data();
        for (auto& pattern : AutomationData)
            for (auto*& block : pattern) *slot++ = std::exchange(block, nullptr);
    }
    for (auto* block : old) FreeSongBlock(block);
}

// A bank entry back to the empty sample; its data freed unless it was handed on (keepData).
void clearBankSample(int s, bool keepData) {
    // The table's pointer is cleared in either case. With keepData the block now belongs to an XM
    // sample, and freeing it here would leave that sample with a dangling pointer.
    s8* data = SampleData[s].exchange(nullptr);
    if (!keepData) FreeSampleData(data);
    SampleHeaders[s] = {};
    ClearSample(0, static_cast<u8>(s), false);
}

void clearXMSample(int instrument, int k) {
    FreeSampleData(XMSampleData[instrument][k].exchange(nullptr));
    XMSampleHeaders[instrument][k] = {};
    ClearSample(static_cast<u8>(instrument), static_cast<u8>(k), true);
}

void clearAllXMSamples() {
    for (int i = 1; i <= MaxXMInstruments; ++i)
        for (int k = 0; k < XMSamplesPerInstrument; ++k) clearXMSample(i, k);
}

// The instrument record as a new song has it.
void clearInstrumentRecord(int i) {
    Instruments[i] = {};
    std::memset(InstrumentSlots[i], 0, sizeof InstrumentSlots[i]);
    std::memset(InstrumentEnvelopes[i], 0, sizeof InstrumentEnvelopes[i]);
    InstrumentNames[i].clear();
    InstrumentUsed[i - 1] = 0;
    ClearInstrument(static_cast<u8>(i), false);
}

// XM sample k of instrument i from the bank sample of its slot. The first use takes the bank's data block,
// a later use gets a copy; a sample without data (or without memory for the copy) gets Size 0.
bool sampleToXM(int i, int k, std::array<bool, NumBankSamples>& given) {
    const TInstrumentSlot& slot = InstrumentSlots[i][k];
    const int s = slot.Sample;
    const TSampleHeader& b = SampleHeaders[s];
    s8* bankData = SampleData[s].load();
    s8* data = nullptr;
    bool memoryShort = false;
    if (bankData && b.Size > 0) {
        // The first user takes the block itself, which stays in SampleData as well until
        // ConvertToXM clears the bank. Later users need a copy, because each XM sample frees its
        // own data.
        if (!given[s]) {
            data = bankData;
            given[s] = true;
        } else if ((data = AllocSampleData(b.Size)) != nullptr) {
            std::memcpy(data, bankData, b.Size);
        } else {
            // Only a failed copy makes the result false; a sample that had no data to begin with
            // is no error.
            memoryShort = true;
        }
    }
    TXMSampleHeader& x = XMSampleHeaders[i][k];
    x = {};
    // Bank volume 0x8000 with slot volume 128 gives 4194304 / 65536 = 64. The product is formed in
    // 32 bits.
    x.Volume = static_cast<u8>(std::min<u32>(u32{b.Volume} * slot.Volume / 65536u, 255u));
    x.FineTune = slot.FinePitch;
    x.LoopType = b.LoopType;
    x.LoopStart = b.LoopStart;
    x.LoopEnd = b.LoopEnd;
    x.Size = data ? b.Size : 0;
    x.Frames = data ? b.Frames : 0;
    x.BytesPerSample = b.BytesPerSample;
    x.Channels = b.Channels;
    x.BytesPerFrame = b.BytesPerFrame;
    // Shifts signed panning to 0..255 with the centre at 128. The value -128 is taken as centre,
    // not as far left, which would be 0.
    x.Panning = b.Panning == -128 ? 128 : static_cast<u8>(b.Panning + 128);
    const XMRateFit fit = FitXMRate(b.Rate, 49 - b.BaseNote);
    x.Rate = fit.rate;
    x.RelativeNote = fit.relativeNote;
    XMSampleNames[i][k] = SampleNames[s].view().substr(0, XMSampleNameChars);
    XMSampleData[i][k].store(data);
    return !memoryShort;
}

// Bank sample n from XM sample k of instrument i, which becomes slot k and gives up its data.
void sampleToBank(int i, int k, int n) {
    const TXMSampleHeader& x = XMSampleHeaders[i][k];
    TInstrumentSlot& slot = InstrumentSlots[i][k];
    slot = {};
    slot.Sample = static_cast<u8>(n);
    slot.FinePitch = x.FineTune;
    TSampleHeader& b = SampleHeaders[n];
    b.Volume = 0x8000;
    // Volumes up to 64 go into the bank sample: 64 x 512 = 0x8000 with the slot at 128. Louder
    // ones keep the bank at 0x8000 and raise the slot: 100 gives slot volume 200, which sampleToXM
    // turns back into 100. From 128 upwards the slot stays at 255.
    if (x.Volume <= 64) {
        b.Volume = static_cast<u16>(x.Volume * 512);
        slot.Volume = 128;
    } else {
        slot.Volume = x.Volume < 128 ? static_cast<u8>(x.Volume * 2) : 255;
    }
    s8* data = XMSampleData[i][k].exchange(nullptr);
    const bool hasData = data && x.Size > 0;
    // A block with Size 0 is freed and its pointer nulled, so the bank entry never stores data
    // that its header calls empty.
    if (!hasData) FreeSampleData(std::exchange(data, nullptr));
    b.Size = hasData ? x.Size : 0;
    b.Frames = hasData ? x.Frames : 0;
    b.Channels = x.Channels;
    b.BytesPerSample = x.BytesPerSample;
    b.BytesPerFrame = x.BytesPerFrame;
    b.LoopType = x.LoopType;
    b.LoopStart = x.LoopStart;
    b.LoopEnd = x.LoopEnd;
    b.Rate = x.Rate;
    const int panning = x.Panning - 128;
    // Far left becomes -127, because sampleToXM reads -128 as centre.
    b.Panning = static_cast<s8>(panning == -128 ? -127 : panning);
    b.BaseNote = static_cast<u8>(std::clamp(49 - x.RelativeNote, 0, 255));
    b.BeatLength = DefaultBeatLength;
    b.Flags = 0;
    SampleNames[n] = XMSampleNames[i][k].view();
    SampleData[n].store(data);
}

} // namespace

void ConvertToXM() {
    CursorColumn = 0;
    dropAutomation();
    convertPatternsToXM();
    if (ModuleTitle.size() > XMTitleChars) ModuleTitle = ModuleTitle.view().substr(0, XMTitleChars);

    clearAllXMSamples();
    // Shared by all instruments, since slots of different instruments can name the same bank
    // sample.
    std::array<bool, NumBankSamples> given{};
    bool allCopied = true;
    for (int i = 1; i <= MaxXMInstruments; ++i) {
        TInstrument& ins = Instruments[i];
        if (ins.SlotCount == 0) continue;
        ins.SlotCount = std::min(u16{ins.SlotCount}, u16{XMSamplesPerInstrument});
        // The &= does not short-circuit: after one failed copy the remaining samples are still
        // converted, and the failure is reported once at the end.
        for (int k = 0; k < ins.SlotCount; ++k) allCopied &= sampleToXM(i, k, given);
        // Entries beyond the last XM sample fall back to it: 40 becomes 15.
        for (u8& entry : ins.NoteMap) entry = std::min<u8>(entry, XMSamplesPerInstrument - 1);
    }
    for (int i = MaxXMInstruments + 1; i <= MaxInstruments; ++i) clearInstrumentRecord(i);
    NumInstruments = std::min<u16>(NumInstruments, MaxXMInstruments);

    // Clearing has to wait for the instrument loop, which reads bank headers, names and data for
    // as long as any slot may still name them. Blocks marked in given are kept; the others are
    // freed.
    for (int s = 0; s < NumBankSamples; ++s) clearBankSample(s, given[static_cast<std::size_t>(s)]);
    FreeSampleData(SampleData[PreviewSample].exchange(nullptr));
    SampleHeaders[PreviewSample] = SampleHeaders[0]; // an empty header
    NumSamples = 0;
    CurSample = 0;
    if (!allCopied) ShowOutOfMemory();

    HoldTempoInBpm();
    ui().instrumentNumberChanged();
    RefreshAfterModuleChangeXM();
}

void ConvertToNative() {
    convertPatternsToNative();
    // Empties the bank before sampleToBank fills it; clearing afterwards would free the blocks
    // just handed over.
    for (int s = 0; s < NumBankSamples; ++s) clearBankSample(s, false);

    int n = 0;
    for (int i = 1; i <= MaxXMInstruments; ++i) {
        TInstrument& ins = Instruments[i];
        const int count = std::min<int>(ins.SlotCount, XMSamplesPerInstrument);
        int kept = 0;
        // Bank numbers run on across instruments: three samples in instrument 1 take 0..2 and
        // instrument 2 starts at 3. Each XM sample gets its own number. Once the bank is full,
        // kept stays below count, and it is 0 for the instruments that follow.
        for (int k = 0; k < count && n < NumBankSamples; ++k, ++kept) sampleToBank(i, k, n++);
        if (kept < count) {
            // The bank is full: the rest of the instrument's notes play its highest kept slot.
            for (u8& entry : ins.NoteMap)
                entry = kept == 0 ? 0 : static_cast<u8>(std::min(entry, u8(kept - 1)));
        }
        ins.SlotCount = static_cast<u16>(kept);
    }
    clearAllXMSamples(); // frees the samples left without a bank number
    NumSamples = static_cast<u16>(n);
    if (Speed.load() < 5) LPB.store(8);
    HoldTempoInBpm();

    ui().instrumentNumberChanged();
    ui().sampleNumberChanged();
    RefreshAfterModuleChange();
}

void SelectModuleMode(u8 mode) {
    // The test for the current mode is made here and not in ChangeModuleMode. A direct caller must
    // ask for the other mode, because the conversions read the pattern cells in the layout of the
    // mode being left.
    if (mode > 1 || mode == ModuleMode) return;
    ChangeModuleMode(mode);
}

void ChangeModuleMode(u8 mode) {
    if (mode > 1) return;
    if (prompter().message(Msg[MsgChangeMode], ProductCaption, MsgIcon::Question, MsgButtons::YesNo,
                           MsgAnswer::Yes) != MsgAnswer::Yes)
        return;
    ui().busy(true);
    // Both states are read before the calls that end them, so that they can be restored below.
    const u8 savedPlayState = PlayState.load();
    StopPlay();
    const bool savedSoundEnabled = SoundEnabled.load() != 0;
    engineLink().closeSound();

    ModuleMode = mode;
    if (mode == 1)
        ConvertToXM();
    else
        ConvertToNative();
    // Sample blocks have changed owner or been freed, so the pointers are rebuilt before the
    // output opens and playback restarts.
    RebuildSamplePtrs(ModuleMode == 1);
    ui().applyModuleMode();
    ui().busy(false);

    if (savedSoundEnabled) engineLink().openSound();
    if (savedPlayState != PlayStopped) StartPlay(savedPlayState);
    ui().drumsSampleListChanged();
}

} // namespace qv2
