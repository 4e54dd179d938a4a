/*
 * Estimates what an export would produce and words it for the dialog. EstimateExport counts the
 * frames of the position range, then derives bytes from the frame size that ExportFileFrameBytes
 * gives and seconds from the rate; EstimateLines formats both.
 */
#include "ui/windows/export/logic/export_estimate.h"

#include <algorithm>

#include "core/config_state.h"
#include "core/rounding.h"
#include "core/song_walk.h"
#include "core/text_routines.h"
#include "formats/samples/export_command.h"
#include "ui/windows/shared/logic/export_quality.h"

namespace qv2 {

std::optional<ExportEstimate> EstimateExport(int from, int to, u32 rate, int frameBytes) {
    if (to < from || from < 0) return std::nullopt;
    // Adjusted first, because the frame count and the seconds must use the same rate.
    rate = ExportRateOf(rate);
    const u64 frames =
        ExportRangeFrames(static_cast<u16>(std::min(from, 255)), static_cast<u16>(std::min(to, 255)), rate);
    // Halves go to the even second: 110250 frames at 44100 are 2.5 seconds and give 2.
    const auto seconds =
        static_cast<u64>(RoundHalfEven(static_cast<long double>(frames) / static_cast<long double>(rate)));
    return ExportEstimate{frames * static_cast<u64>(std::max(frameBytes, 0)), seconds};
}

int ExportFileFrameBytes(int formatLine) {
    const ExportFormatLine& f = ExportFormatLines[static_cast<std::size_t>(
        std::clamp<int>(formatLine, 0, ExportFormatLines.size() - 1))];
    // Samples held in 4 bytes take 3 in the file, so a stereo frame is 6 bytes, not 8.
    return (f.bytesPerSample == 4 ? 3 : f.bytesPerSample) * f.channels;
}

std::array<std::string, 3> EstimateLines(const ExportEstimate& estimate) {
    const bool french = Language == 0;
    // 125 seconds read "2 min 5 s".
    return {
        FormatSize(static_cast<s64>(estimate.bytes)),
        "(" + std::to_string(estimate.bytes) + (french ? " octets" : " bytes") + ")",
        std::to_string(estimate.seconds / 60) + " min " + std::to_string(estimate.seconds % 60) + " s",
    };
}

} // namespace qv2
