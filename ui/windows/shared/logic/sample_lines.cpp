/*
 * Builds list lines from the global sample headers and names as they stand at the call.
 */
#include "ui/windows/shared/logic/sample_lines.h"

#include "core/panel_rules.h"
#include "core/song_state.h"

namespace qv2 {

// Only the name lookup wraps to 0..255: sample 256 takes name 0 but keeps 256 as its data.
SampleLine BankSampleLine(int sample) {
    return {HexByte(sample) + " " + std::string(SampleNames[sample & 0xFF].view()), sample};
}

std::vector<SampleLine> BankSamplesWithFrames() {
    std::vector<SampleLine> lines;
    for (int s = 0; s < 256; ++s)
        if (SampleHeaders[s].Frames > 0) lines.push_back(BankSampleLine(s));
    return lines;
}

} // namespace qv2
