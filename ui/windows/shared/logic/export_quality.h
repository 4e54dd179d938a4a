// The export quality choices shared by the export dialog and the options dialog's Wave Export page: the
// format lines, the quality presets, the frequency lines, the preset a format and a frequency text make, and
// the rate a frequency text gives.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/song_types.h"

namespace qv2 {

// A line of the format list: its caption in English and in French (UTF-8), bytes per sample (4 for 24-bit
// output) and channels.
struct ExportFormatLine {
    const char* caption;
    const char* french;
    u8 bytesPerSample;
    u8 channels;
};
inline constexpr std::array<ExportFormatLine, 6> ExportFormatLines{{
    {"8-bit Mono", "8 bits Mono", 1, 1},
    {"8-bit Stereo", "8 bits St\xc3\xa9r\xc3\xa9o", 1, 2},
    {"16-bit Mono", "16 bits Mono", 2, 1},
    {"16-bit Stereo", "16 bits St\xc3\xa9r\xc3\xa9o", 2, 2},
    {"24-bit Mono", "24 bits Mono", 4, 1},
    {"24-bit Stereo", "24 bits St\xc3\xa9r\xc3\xa9o", 4, 2},
}};
// The line shown when the stored bytes and channels match none.
inline constexpr int DefaultExportFormatLine = 3;

// A quality preset: its caption in English and in French (UTF-8), the format line and the rate it chooses.
// Preset 0 "(User defined)" chooses nothing.
struct QualityPreset {
    const char* caption;
    const char* french;
    int formatLine;
    u32 rate;
};
inline constexpr int UserDefinedPreset = 0;
inline constexpr std::array<QualityPreset, 6> QualityPresets{{
    {"(User defined)", "(Personnalis\xc3\xa9)", -1, 0},
    {"Fast quality", "Qualit\xc3\xa9 rapide", 1, 22050},
    {"CD quality", "Qualit\xc3\xa9 CD", 3, 44100},
    {"DAT quality", "Qualit\xc3\xa9 DAT", 3, 48000},
    {"CD mastering", "Mastering CD", 5, 44100},
    {"DAT mastering", "Mastering DAT", 5, 48000},
}};
// The preset selected when the export dialog is made.
inline constexpr int StartPreset = 2;

// The lines of the frequency box (it also takes any typed text).
struct FrequencyLine {
    const char* caption;
    u32 rate;
};
inline constexpr std::array<FrequencyLine, 5> ExportFrequencyLines{{
    {"11 025 Hz", 11025},
    {"22 050 Hz", 22050},
    {"44 100 Hz", 44100},
    {"48 000 Hz", 48000},
    {"96 000 Hz", 96000},
}};

// The rates an export may be stored with.
inline constexpr u32 MinExportRate = 5000;
inline constexpr u32 MaxExportRate = 192000;

// The line of the format with these bytes per sample and channels; -1 when there is none.
int ExportFormatLineOf(int bytesPerSample, int channels);
// The line of the frequency list with this rate; -1 when there is none.
int FrequencyLineOf(u32 rate);
// The text a stored rate shows in the frequency box: the rate and " Hz" ("32000 Hz").
std::string FrequencyText(u32 rate);

// The digits of a frequency text, all other characters dropped, read as a decimal number: 0 when there are
// none; a number too large to read counts as too large (it is above every rate), not as none.
u32 RateFromText(std::string_view text);

// The preset a format line and a frequency text make: nothing when the text gives rate 0 (the preset
// stays as it is), else the preset with that pair, or "(User defined)".
std::optional<int> DerivePreset(int formatLine, std::string_view frequencyText);

// The rate a frequency text stores: nothing below MinExportRate (the stored rate stays), MaxExportRate for
// anything above it.
std::optional<u32> StoredExportRate(std::string_view frequencyText);

} // namespace qv2
