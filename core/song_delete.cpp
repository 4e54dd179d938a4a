// Deleting instruments and samples.
#include <cstring>

#include "core/config_state.h"
#include "core/engine_link.h"
#include "core/services.h"
#include "core/song_blocks.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/user_texts.h"

namespace qv2 {

namespace {

bool silent(u8 flags) {
    return (flags & DeleteSilent) != 0;
}

// A native instrument has samples unless its only slot plays a sample without frames.
bool hasSamples(u8 n) {
    const TInstrument& ins = Instruments[n];
    // A count of 0 would also give true; deleteNativeInstrument rules that out before asking.
    return ins.SlotCount != 1 || SampleHeaders[InstrumentSlots[n][0].Sample].Frames != 0;
}

// Reads the slot count, note map and slots, so it must run before forgetInstrument zeroes them.
void deleteLinkedSamples(u8 n, u8 flags) {
    // The clamp keeps a larger stored count from indexing past the slot table.
    const int slots = Instruments[n].SlotCount < NumSlots ? Instruments[n].SlotCount : NumSlots;
    for (int s = 0; s < slots; ++s) {
        // Two slots may share a bank sample: its second deletion finds no data and frees nothing.
        if (InstrumentUsesSample(n, static_cast<u8>(s)))
            DeleteSample(0, InstrumentSlots[n][s].Sample, false, flags & DeleteSilent);
    }
    if (!silent(flags)) ui().sampleNumberChanged();
}

void forgetInstrument(u8 n) {
    // The count drops only when the last instrument goes: of 8, deleting 8 gives 7, while deleting
    // 5 leaves 8 and the others keep their numbers.
    if (n == NumInstruments) NumInstruments = static_cast<u16>(n - 1);
    InstrumentNames[n].clear();
    std::memset(&Instruments[n], 0, sizeof(TInstrument));
    std::memset(InstrumentEnvelopes[n], 0, sizeof InstrumentEnvelopes[n]);
}

void deleteXMInstrument(u8 n, u8 flags) {
    forgetInstrument(n);
    // Puts the new-song defaults, such as a fade-out of 128, over the zeroes just written. The
    // filter is not recalculated here, unlike in the native path.
    ClearInstrument(n, true);
    // The XM sample tables end at MaxXMInstruments, so a higher number must not index them.
    if (n > MaxXMInstruments) return;
    for (int s = 0; s < XMSamplesPerInstrument; ++s)
        if (XMSampleData[n][s].load() != nullptr)
            DeleteSample(n, static_cast<u8>(s), true, flags & DeleteSilent);
}

// Linked samples go with DeleteWithSamples, or with DeleteAskSamples unless the user answers No.
// That question appears only if the instrument has samples and the option is on; otherwise they go
// unasked. With other choices they stay in the bank.
void deleteNativeInstrument(u8 n, u8 flags) {
    const u8 choice = flags & DeleteSamplesMask;
    if (Instruments[n].SlotCount != 0 && choice == DeleteAskSamples) {
        bool remove = true;
        if (hasSamples(n) && Options[OptConfirmDeleteLinkedSamples] != 0)
            remove = prompter().message(Msg[MsgDeleteLinkedSamples], ProductCaption, MsgIcon::Question,
                                        MsgButtons::YesNo, MsgAnswer::Yes) != MsgAnswer::No;
        if (remove) deleteLinkedSamples(n, flags);
    } else if (choice == DeleteWithSamples) {
        deleteLinkedSamples(n, flags);
    }
    forgetInstrument(n);
    std::memset(InstrumentSlots[n], 0, sizeof InstrumentSlots[n]);
    ClearInstrument(n, false);
}

} // namespace

// A slot counts as used only if some note maps to it, so deleteLinkedSamples spares the sample of
// a slot that no note reaches.
bool InstrumentUsesSample(u8 instrument, u8 entry) {
    for (u8 note : Instruments[instrument].NoteMap)
        if (note == entry) return true;
    return false;
}

void DeleteInstrument(u8 n, bool xmMode, u8 flags) {
    if (n == 0) return;
    // Voices are stopped before the instrument's data is zeroed beneath them.
    engineLink().stopInstrumentVoices(n);
    if (xmMode)
        deleteXMInstrument(n, flags);
    else
        deleteNativeInstrument(n, flags);
    // This table counts from 0, so instrument 1 is entry 0; the early return for 0 keeps the index
    // from going negative.
    InstrumentUsed[n - 1] = 0;
    Instruments[n].SlotCount = 0;
    // A silent caller gets no list or window updates and has to refresh them itself.
    if (silent(flags)) return;
    ui().instrumentNumberChanged();
    FillInstrumentList();
    ui().browserItemDeleted(BrowserItemKind::Instrument, n, 0, xmMode);
}

void DeleteSample(u8 instrument, u8 sample, bool xmMode, u8 flags) {
    if (xmMode && (instrument == 0 || instrument > MaxXMInstruments || sample >= XMSamplesPerInstrument))
        return;
    // Detach first: a render that starts now finds no data; stopVoices waits for one already running.
    std::atomic<s8*>& slot = xmMode ? XMSampleData[instrument][sample] : SampleData[sample];
    // The exchange hands this call sole ownership of the data, so a repeated deletion gets null.
    // Freeing must wait until stopVoices returns, or a running voice could read released memory.
    s8* data = slot.exchange(nullptr);
    engineLink().stopVoices(instrument, sample, xmMode);
    FreeSampleData(data); // nil when the slot had no data
    if (xmMode) {
        XMSampleNames[instrument][sample].clear();
        // ClearSample sets only the fields with defaults, so the whole header is zeroed first;
        // otherwise the others would keep the deleted sample's values.
        std::memset(&XMSampleHeaders[instrument][sample], 0, sizeof(TXMSampleHeader));
        ClearSample(instrument, sample, true);
        if (!silent(flags)) ui().xmSampleNumberChanged();
    } else {
        // Being a u8, the sample number cannot reach the preview header at entry 256.
        std::memset(&SampleHeaders[sample], 0, sizeof(TSampleHeader));
        ClearSample(0, sample, false);
        if (!silent(flags)) ui().sampleNumberChanged();
    }
    if (!silent(flags)) ui().browserItemDeleted(BrowserItemKind::Sample, instrument, sample, xmMode);
}

} // namespace qv2
