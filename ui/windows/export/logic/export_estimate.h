// The export dialog's size estimate: the frames the export of the chosen positions renders at the export
// rate (the song walked as the export plays it), the bytes they take in the file, and the three lines of
// the size memo.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/song_types.h"

namespace qv2 {

struct ExportEstimate {
    u64 bytes;
    u64 seconds;
};

// Positions from..to exported at `rate` (as the export takes it) in frames of `frameBytes` bytes: bytes and
// round(frames / rate) seconds. Nothing when to < from.
std::optional<ExportEstimate> EstimateExport(int from, int to, u32 rate, int frameBytes);

// The bytes of a frame in the file for a line of the format list: 24-bit samples take 3 bytes.
int ExportFileFrameBytes(int formatLine);

// FormatSize(bytes); "(" bytes " bytes" ")" (French " octets"); minutes " min " seconds " s".
std::array<std::string, 3> EstimateLines(const ExportEstimate& estimate);

} // namespace qv2
