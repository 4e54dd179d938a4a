/*
 * Fills the sample header table for the mode passed in, whatever ModuleMode says. The gate's mutex
 * is not recursive, so callers must not already hold it.
 */
#include "core/render_gate.h"
#include "core/song_ops.h"
#include "core/song_state.h"

namespace qv2 {

void RebuildSamplePtrs(bool xmMode) {
    const GateGuard gate; // a render reads the table through its voices
    if (xmMode) {
        // Entry 35 addresses sample 3 of XM instrument 3: 35 / 16 + 1 = 3 and 35 % 16 = 3.
        for (int i = 0; i < PreviewSamplePtr; ++i)
            SamplePtrs[i] = &XMSampleHeaders[i / XMSamplesPerInstrument + 1][i % XMSamplesPerInstrument];
    } else {
        for (int i = 0; i <= PreviewSample; ++i) SamplePtrs[i] = &SampleHeaders[i];
    }
    SamplePtrs[PreviewSamplePtr] = &SampleHeaders[PreviewSample];
}

} // namespace qv2
