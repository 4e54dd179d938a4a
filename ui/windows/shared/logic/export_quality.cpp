/*
 * Turns a chosen format and a typed frequency into list lines, presets and rates by searching the
 * header's constant tables. DerivePreset and StoredExportRate both read the text through
 * RateFromText, so they agree on when it names no rate.
 */
#include "ui/windows/shared/logic/export_quality.h"

#include <algorithm>
#include <limits>

#include "core/text_routines.h"

namespace qv2 {

int ExportFormatLineOf(int bytesPerSample, int channels) {
    for (std::size_t i = 0; i < ExportFormatLines.size(); ++i)
        if (ExportFormatLines[i].bytesPerSample == bytesPerSample &&
            ExportFormatLines[i].channels == channels)
            return static_cast<int>(i);
    return -1;
}

int FrequencyLineOf(u32 rate) {
    for (std::size_t i = 0; i < ExportFrequencyLines.size(); ++i)
        if (ExportFrequencyLines[i].rate == rate) return static_cast<int>(i);
    return -1;
}

std::string FrequencyText(u32 rate) {
    return std::to_string(rate) + " Hz";
}

u32 RateFromText(std::string_view text) {
    const s32 value = DigitsToInt(text);
    if (value != 0) return static_cast<u32>(value);
    // DigitsToInt gives 0 for "no digits", "all zeros" and "too large": only the last has a digit besides 0.
    const bool tooLarge = std::any_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
    // The largest u32 equals no preset's rate and StoredExportRate cuts it to 192000, while 0
    // would pass for a text without a rate.
    return tooLarge ? std::numeric_limits<u32>::max() : 0;
}

std::optional<int> DerivePreset(int formatLine, std::string_view frequencyText) {
    const u32 rate = RateFromText(frequencyText);
    if (rate == 0) return std::nullopt;
    for (std::size_t i = 1; i < QualityPresets.size(); ++i)
        if (QualityPresets[i].formatLine == formatLine && QualityPresets[i].rate == rate)
            return static_cast<int>(i);
    return UserDefinedPreset;
}

std::optional<u32> StoredExportRate(std::string_view frequencyText) {
    const u32 rate = RateFromText(frequencyText);
    if (rate < MinExportRate) return std::nullopt;
    return std::min(rate, MaxExportRate);
}

} // namespace qv2
