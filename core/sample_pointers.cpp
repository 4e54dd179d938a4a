/*
 * Refills the sample header table for the current ModuleMode. The render gate is held throughout,
 * so a render never meets a half-written table.
 */
#include "core/sample_pointers.h"

#include "core/render_gate.h"
#include "core/song_state.h"

namespace qv2 {

void RebuildSamplePtrs() {
    GateGuard gate;
    for (int i = 0; i < PreviewSamplePtr; ++i) {
        if (ModuleMode == 1)
            SamplePtrs[i] = &XMSampleHeaders[i / XMSamplesPerInstrument + 1][i % XMSamplesPerInstrument];
        else
            SamplePtrs[i] = i <= PreviewSample ? static_cast<void*>(&SampleHeaders[i]) : nullptr;
    }
    SamplePtrs[PreviewSamplePtr] = &SampleHeaders[PreviewSample];
}

} // namespace qv2
