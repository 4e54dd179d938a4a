/*
 * Turns the mode and the current numbers into a SampleTarget for the commands, and keeps the XM
 * instrument counts in step after data arrives.
 */
#include "formats/samples/sample_current.h"

#include <algorithm>

#include "core/services.h"
#include "core/song_ops.h"
#include "core/song_state.h"

namespace qv2 {

bool XMModeOn() {
    return ModuleMode != 0;
}

std::optional<SampleTarget> CurrentSampleTarget() {
    // Checked before the narrowing to u8 below, which could turn a number out of range into a
    // valid one.
    if (CurSample > (XMModeOn() ? XMSamplesPerInstrument - 1 : NumBankSamples - 1)) return std::nullopt;
    if (XMModeOn() && (CurInstrument == 0 || CurInstrument > MaxXMInstruments)) return std::nullopt;
    return SampleTarget::Of(static_cast<u8>(XMModeOn() ? CurInstrument : 0), static_cast<u8>(CurSample),
                            XMModeOn() ? 1 : 0);
}

void CountXMSampleSlot(const SampleTarget& t) {
    if (!t.xm) return;
    TInstrument& ins = Instruments[t.instrument];
    // Counts only grow: data in slot 4 raises a SlotCount of 2 to 5, and a higher count stays.
    if (ins.SlotCount < t.slot + 1u) {
        ins.SlotCount = static_cast<u16>(t.slot + 1);
        InstrumentUsed[t.instrument - 1] = 1;
        FillInstrumentList();
    }
    NumInstruments = std::max<u16>(NumInstruments, t.instrument);
}

void ShowCurrentSample() {
    if (XMModeOn())
        ui().xmSampleNumberChanged();
    else
        ui().sampleNumberChanged();
}

} // namespace qv2
