// The export dialog's size estimate: the frames of the chosen positions (counted at the output rate) at the
// export rate and frame size, and the three lines of the size memo.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "core/song_types.h"

namespace qv2 {

struct ExportEstimate {
    u64 bytes;
    u64 seconds;
};

// Positions from..to of lengths (frames at mixFreq): export frames := round(frames * rate / mixFreq), bytes
// := export frames * frameBytes, seconds := round(frames / mixFreq). Nothing when to < from.
std::optional<ExportEstimate> EstimateExport(std::span<const u32> lengths, int from, int to, u32 rate,
                                             u32 mixFreq, int frameBytes);

// FormatSize(bytes); "(" bytes " bytes" ")" (French " octets"); minutes " min " seconds " s".
std::array<std::string, 3> EstimateLines(const ExportEstimate& estimate);

} // namespace qv2
