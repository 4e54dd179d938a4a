/*
 * Pins down how a format line and a typed frequency lead to a preset, which rate is stored, and
 * how formats and rates map to list lines. An empty optional means the text held no usable number,
 * while 0 from DerivePreset means a number that fits no other preset.
 */
#include "ui/windows/shared/logic/export_quality.h"

#include <gtest/gtest.h>

namespace qv2 {
namespace {

TEST(ExportQuality, EveryPresetIsFoundAgainFromItsOwnPair) {
    for (std::size_t p = 1; p < QualityPresets.size(); ++p) {
        const QualityPreset& preset = QualityPresets[p];
        EXPECT_EQ(DerivePreset(preset.formatLine, ExportFrequencyLines[FrequencyLineOf(preset.rate)].caption),
                  static_cast<int>(p))
            << preset.caption;
        EXPECT_EQ(DerivePreset(preset.formatLine, FrequencyText(preset.rate)), static_cast<int>(p));
    }
}

TEST(ExportQuality, PresetFromAFormatAndATypedFrequency) {
    struct Case {
        int formatLine;
        const char* text;
        std::optional<int> preset;
    };
    const Case cases[] = {
        {3, "44100", 2},         {3, "44 100 Hz", 2},       {3, "32000", 0},          {3, "", std::nullopt},
        {3, "Hz", std::nullopt}, {3, "0 Hz", std::nullopt}, {1, "22050", 1},          {2, "22050", 0},
        {5, "48 000", 5},        {4, "48000", 0},           {3, "99999999999999", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(DerivePreset(c.formatLine, c.text), c.preset) << c.text;
}

TEST(ExportQuality, TheStoredRateStaysBetween5000And192000) {
    struct Case {
        const char* text;
        std::optional<u32> rate;
    };
    // Low rates are refused, high ones clamped: 4999 gives nothing, 192001 gives 192000. The
    // thirty-digit text overflows 64 bits, so a wrapping parser would fail here.
    const Case cases[] = {
        {"", std::nullopt},  {"1 Hz", std::nullopt},  {"4999", std::nullopt},
        {"5000", 5000u},     {"44 100 Hz", 44100u},   {"192000", 192000u},
        {"192001", 192000u}, {"3000000000", 192000u}, {"123456789012345678901234567890", 192000u},
    };
    for (const Case& c : cases) EXPECT_EQ(StoredExportRate(c.text), c.rate) << c.text;
}

TEST(ExportQuality, LinesOfFormatsAndFrequencies) {
    EXPECT_EQ(ExportFormatLineOf(1, 1), 0);
    EXPECT_EQ(ExportFormatLineOf(2, 2), 3);
    EXPECT_EQ(ExportFormatLineOf(4, 2), 5);
    EXPECT_EQ(ExportFormatLineOf(3, 2), -1);
    EXPECT_EQ(FrequencyLineOf(96000), 4);
    EXPECT_EQ(FrequencyLineOf(32000), -1);
    EXPECT_EQ(FrequencyText(32000), "32000 Hz");
}

} // namespace
} // namespace qv2
