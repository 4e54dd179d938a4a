#include "formats/samples/sample_current.h"

#include "core/services.h"
#include "core/song_state.h"

namespace qv2 {

bool XMModeOn() {
    return ModuleMode != 0;
}

std::optional<SampleTarget> CurrentSampleTarget() {
    if (CurSample > (XMModeOn() ? XMSamplesPerInstrument - 1 : NumBankSamples - 1)) return std::nullopt;
    if (XMModeOn() && (CurInstrument == 0 || CurInstrument > MaxXMInstruments)) return std::nullopt;
    return SampleTarget::Of(static_cast<u8>(XMModeOn() ? CurInstrument : 0), static_cast<u8>(CurSample),
                            XMModeOn() ? 1 : 0);
}

void ShowCurrentSample() {
    if (XMModeOn())
        ui().xmSampleNumberChanged();
    else
        ui().sampleNumberChanged();
}

} // namespace qv2
