#include "ui/windows/export/logic/export_estimate.h"

#include <algorithm>

#include "core/config_state.h"
#include "core/rounding.h"
#include "core/text_routines.h"

namespace qv2 {

std::optional<ExportEstimate> EstimateExport(std::span<const u32> lengths, int from, int to, u32 rate,
                                             u32 mixFreq, int frameBytes) {
    if (to < from || from < 0 || mixFreq == 0) return std::nullopt;
    u64 frames = 0;
    const int last = std::min(to, static_cast<int>(lengths.size()) - 1);
    for (int p = from; p <= last; ++p) frames += lengths[static_cast<std::size_t>(p)];
    // At most 256 positions of u32 frames: the products stay far inside the long double's exact range.
    const auto exportFrames = static_cast<u64>(
        RoundHalfEven(static_cast<long double>(frames) * rate / static_cast<long double>(mixFreq)));
    const auto seconds =
        static_cast<u64>(RoundHalfEven(static_cast<long double>(frames) / static_cast<long double>(mixFreq)));
    return ExportEstimate{exportFrames * static_cast<u64>(std::max(frameBytes, 0)), seconds};
}

std::array<std::string, 3> EstimateLines(const ExportEstimate& estimate) {
    const bool french = Language == 0;
    return {
        FormatSize(static_cast<s64>(estimate.bytes)),
        "(" + std::to_string(estimate.bytes) + (french ? " octets" : " bytes") + ")",
        std::to_string(estimate.seconds / 60) + " min " + std::to_string(estimate.seconds % 60) + " s",
    };
}

} // namespace qv2
