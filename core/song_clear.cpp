// Clearing the song, or its patterns, instruments or samples, back to the new-song state.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/audio_settings.h"
#include "core/engine_link.h"
#include "core/export_settings.h"
#include "core/image_table.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/services.h"
#include "core/song_blocks.h"
#include "core/song_fresh.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/tempo.h"
#include "core/track_effect_link.h"
#include "core/user_texts.h"
#include "core/zero_fill.h"

namespace qv2 {

namespace {

constexpr TTrackSettings DefaultTrack{1, 0, 32768, 1, 0, 0, {}, {}};
constexpr TPlayFlags DefaultPlayFlags{1, 0};

void resetSongHeader() {
    Speed.store(6, std::memory_order_relaxed);
    BPM.store(125, std::memory_order_relaxed);
    SamplesPerTick44k.store(882, std::memory_order_relaxed);
    LPB.store(4, std::memory_order_relaxed);
    // The tick length follows at once, so a clear without the main window leaves no stale value.
    UpdateSamplesPerTick();
    RememberStartTempo();
    ExportTracksChosen = false;
    ModuleTitle.clear();
    ModuleFileName.clear();
    ModuleAuthorId = 0;
    std::fill(std::begin(ExportSettings.IncludeTags), std::end(ExportSettings.IncludeTags), u8{0});
    ExportSettings.Artist.clear();
    std::memset(ModuleMessage, 0, sizeof ModuleMessage);
    ShowMessageOnLoad = 0;
    ui().setMainCaption(std::string(AppTitle) + " - [" + Msg[MsgUntitled] + "]");
}

void clearPatterns() {
    std::memset(OrderList, 0, sizeof OrderList);
    std::memset(DrumOrderList, 0, sizeof DrumOrderList);
    for (int p = 0; p < MaxPatterns; ++p) {
        FreeSongBlock(PatternData[p]);
        PatternData[p] = nullptr;
        FreeSongBlock(DrumPatternData[p]);
        DrumPatternData[p] = nullptr;
        PatternRows[p] = 64;
        DrumPatternRows[p] = 64;
    }
    std::fill(std::begin(TrackAudible), std::end(TrackAudible), u8{1});
    std::memset(TrackEffectEnabled, 0, sizeof TrackEffectEnabled);
    engineLink().resetTrackBuffers();
    ZeroFill(AutomationMask);
    // Only the entries in use are written: a table a song never filled stays untouched.
    for (auto& pattern : AutomationData) {
        for (auto*& block : pattern) {
            if (block == nullptr) continue;
            FreeSongBlock(block);
            block = nullptr;
        }
    }
    // Every effect in use is closed before the tracks are reset, so that each Open gets its Close.
    for (int t = 0; t < NumMixTracks; ++t) SwitchTrackEffect(static_cast<u8>(t), 0);
    std::fill(std::begin(TrackSettings), std::end(TrackSettings), DefaultTrack);
    // Always, so that a new song sees the defaults of extension effects too.
    engineLink().resetSavedEffectParams();
    for (int d = 0; d < NumDrumTracks; ++d) DrumSamples[d] = static_cast<u16>(d);

    // Blocks always have room for native rows, whatever the mode.
    PatternData[0] = AllocPatternBlock();
    engineLink().updateRowPointers();
    NumPatterns = 1;
    NumDrumPatterns = 0;
    SongLength = 1;
    RestartPosition = 0;
    CurPosition = CurPattern = CurDrumPattern = 0;
    CursorTrack = 0;
    CursorColumn = 0;
    CursorRow = 0;
    for (auto* v : {&PlayRow, &PlayDrumRow, &PlayPattern, &PlayDrumPattern, &PlayPosition})
        v->store(0, std::memory_order_relaxed);
    DrumsEnabled = 0;
    ui().patternViewReset();
    engineLink().applyTrackMuteSolo();
}

// The big tables get their new-song entries by comparison: an entry that is fresh already is only read, so
// clearing a song that used few instruments and samples writes few pages (see image_table.h).
void clearInstruments() {
    std::memset(InstrumentUsed, 0, sizeof InstrumentUsed);
    ClearWhereSet(InstrumentEnvelopes);
    engineLink().clearInstrumentFilters();
    std::fill(std::begin(InstrumentAudible), std::end(InstrumentAudible), u8{1});
    std::fill(std::begin(InstrumentPlayFlags), std::end(InstrumentPlayFlags), DefaultPlayFlags);
    for (std::size_t i = 0; i <= MaxInstruments; ++i) {
        if (i != 0) ResetEntry(InstrumentNames[i], ShortString<32>{});
        ResetEntry(Instruments[i], FreshInstrument(i));
        for (std::size_t s = 0; s < NumSlots; ++s) ResetEntry(InstrumentSlots[i][s], FreshSlot(i, s));
        if (i != 0) engineLink().calcInstrumentFilter(static_cast<u8>(i));
    }
    NumInstruments = 0;
    CurInstrument = 1;
    BuildEnvelopeTables(0, EnvTablesBoth);
    engineLink().applyInstrumentMuteSolo();
}

void clearSamples() {
    for (int s = 0; s < NumBankSamples; ++s) FreeSampleSlot(SampleData[s]);
    for (int i = 1; i <= MaxXMInstruments; ++i)
        for (auto& data : XMSampleData[i]) FreeSampleSlot(data);
    // The preview slot (bank entry 256) keeps its header and data.
    for (std::size_t s = 0; s < NumBankSamples; ++s) {
        ResetEntry(SampleHeaders[s], FreshSampleHeader);
        ResetEntry(SampleNames[s], ShortString<32>{});
        ResetEntry(SampleFilePaths[s], ShortString<255>{});
        ResetEntry(SampleFileTimes[s], TFileTime{});
    }
    for (std::size_t i = 0; i <= MaxXMInstruments; ++i) {
        for (std::size_t s = 0; s < XMSamplesPerInstrument; ++s) {
            ResetEntry(XMSampleHeaders[i][s], FreshXMSample(i, s));
            if (i != 0) ResetEntry(XMSampleNames[i][s], ShortString<22>{});
        }
    }
    std::fill(std::begin(SampleAudible), std::end(SampleAudible), u8{1});
    std::fill(std::begin(XMSampleAudible), std::end(XMSampleAudible), u8{1});
    std::fill(std::begin(SamplePlayFlags), std::end(SamplePlayFlags), DefaultPlayFlags);
    for (auto& flags : XMSamplePlayFlags) std::fill(std::begin(flags), std::end(flags), DefaultPlayFlags);
    CurSample = 0;
    NumSamples = 0;
    engineLink().applySampleMuteSolo();
}

} // namespace

void ClearModule(u8 parts) {
    StopPlay();
    // With the output closed no render can read a block while it is freed.
    const bool wasOpen = SoundEnabled.load() != 0;
    if (wasOpen) engineLink().closeSound();
    SoundEnabled.store(0);

    if ((parts & ClearAll) == ClearAll) resetSongHeader();
    if (parts & ClearPatterns) clearPatterns();
    if (parts & ClearInstruments) clearInstruments();
    if (parts & ClearSamples) clearSamples();

    if (ui().patternWindowExists()) {
        if (ModuleMode == 1)
            RefreshAfterModuleChangeXM();
        else
            RefreshAfterModuleChange();
        ui().patternViewRelayout();
    }
    if (wasOpen) engineLink().openSound();
}

void ClearInstrument(u8 instrument, bool noFilter) {
    if (instrument == 0) return;
    InstrumentNames[instrument].clear();
    TInstrument& ins = Instruments[instrument];
    constexpr TInstrument Fresh = FreshInstrument(1);
    ins.FadeOut = Fresh.FadeOut;
    ins.Cutoff = Fresh.Cutoff;
    ins.Resonance = Fresh.Resonance;
    for (auto& slot : InstrumentSlots[instrument]) slot.Volume = FreshSlot(instrument, 1).Volume;
    InstrumentSlots[instrument][0].Sample = FreshSlot(instrument, 0).Sample;
    if (!noFilter) engineLink().calcInstrumentFilter(instrument);
}

void ClearSample(u8 instrument, u8 sample, bool xmMode) {
    if (xmMode) {
        if (instrument == 0 || instrument > MaxXMInstruments || sample >= XMSamplesPerInstrument) return;
        XMSampleNames[instrument][sample].clear();
        TXMSampleHeader& h = XMSampleHeaders[instrument][sample];
        h.BytesPerSample = FreshXMSampleHeader.BytesPerSample;
        h.Channels = FreshXMSampleHeader.Channels;
        h.Panning = FreshXMSampleHeader.Panning;
        h.Rate = FreshXMSampleHeader.Rate;
        return;
    }
    SampleNames[sample].clear();
    SampleFilePaths[sample].clear();
    SampleFileTimes[sample] = {};
    TSampleHeader& h = SampleHeaders[sample];
    h.BytesPerSample = FreshSampleHeader.BytesPerSample;
    h.Channels = FreshSampleHeader.Channels;
    h.Rate = FreshSampleHeader.Rate;
    h.BaseNote = FreshSampleHeader.BaseNote;
    h.BeatLength = FreshSampleHeader.BeatLength;
}

} // namespace qv2
