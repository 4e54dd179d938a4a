#include <atomic>

#include "core/render_gate.h"
#include "core/song_blocks.h"
#include "core/song_ops.h"
#include "core/song_state.h"

namespace qv2 {

void FreeSongMemory() {
    // The output is closed at the end of the program, so no render holds these; the gate keeps it so anyway.
    const GateGuard gate;
    for (int s = 0; s < NumBankSamples; ++s) FreeSampleSlot(SampleData[s]);
    for (int i = 1; i <= MaxXMInstruments; ++i)
        for (auto& data : XMSampleData[i]) FreeSampleSlot(data);
    for (int p = 0; p < MaxPatterns; ++p) {
        FreeSongBlock(PatternData[p]);
        PatternData[p] = nullptr;
        FreeSongBlock(DrumPatternData[p]);
        DrumPatternData[p] = nullptr;
    }
    for (auto& pattern : AutomationData) {
        for (auto*& block : pattern) {
            FreeSongBlock(block);
            block = nullptr;
        }
    }
}

} // namespace qv2
