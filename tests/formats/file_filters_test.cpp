// The filter texts of the file dialogs, byte for byte, built from the registries, and their Qt form.
#include <gtest/gtest.h>

#include "core/config_state.h"
#include "formats/samples/file_filters.h"
#include "formats/samples/sample_registry.h"

namespace qv2 {
namespace {

TEST(FileFilters, BuiltFromTheFourBuiltInFormatsInEnglish) {
    // The language and the registry must be set before InitFileFilters, which builds the texts
    // from both. They are globals, so each of these registry tests sets them again.
    Language = 1;
    InitSampleFormats();
    InitFileFilters();
    EXPECT_EQ(FileFilters[FilterSampleLoad],
              "Quorvalind Sample (*.qvs)|*.qvs|Microsoft Wave (*.wav)|*.wav|Macintosh AIFF (*.aif)|*.aif|"
              "Amiga IFF (*.iff)|*.iff|All Formats|*.qvs;*.wav;*.aif;*.iff");
    // The same pairs as for loading, but without the closing All Formats entry.
    EXPECT_EQ(FileFilters[FilterSampleSave],
              "Quorvalind Sample (*.qvs)|*.qvs|Microsoft Wave (*.wav)|*.wav|Macintosh AIFF (*.aif)|*.aif|"
              "Amiga IFF (*.iff)|*.iff");
    EXPECT_EQ(FileFilters[FilterExport], "");
    // The last bar stands between the final label and its patterns, and "All Formats" is 11
    // characters long, so this cuts out the last pair whatever comes before it.
    EXPECT_EQ(FileFilters[FilterModuleOpen].substr(FileFilters[FilterModuleOpen].rfind('|') - 11),
              "All Formats|*.qv2;*.xm;*.it;*.s3m;*.mod;*.umx");
    EXPECT_EQ(FileFilters[FilterInstrument],
              "Quorvalind Instrument (*.qvi)|*.qvi|Extended Instrument (*.xi)|*.xi|All Formats|*.qvi;*.xi");
    EXPECT_EQ(FileFilters[FilterXMSave], "Extended Module (*.xm)|*.xm");
}

TEST(FileFilters, FrenchTextsAndExportFormats) {
    Language = 0;
    InitSampleFormats();
    TSampleFormat mp3 = MakeFormatEntry(".MP3", "MPEG Layer 3");
    ASSERT_TRUE(AddExportFormat(mp3));
    InitFileFilters();
    // 41 counts bytes, not characters: the É takes two in UTF-8.
    EXPECT_EQ(FileFilters[FilterSampleSave].substr(0, 41), "Échantillon Quorvalind (*.qvs)|*.qvs|Mic");
    EXPECT_NE(FileFilters[FilterSampleLoad].find("|Tous les formats|*.qvs;"), std::string::npos);
    // The extension was registered in upper case and appears in lower case; the text keeps its
    // closing bar.
    EXPECT_EQ(FileFilters[FilterExport], "MPEG Layer 3 (*.mp3)|*.mp3|");
    EXPECT_EQ(FileFilters[FilterEnvelope], "Enveloppe Quorvalind (*.qve)|*.qve");
    EXPECT_EQ(FileFilters[FilterPattern], "Pattern Quorvalind (*.qvp)|*.qvp");
}

TEST(FileFilters, AFullRegistryIsCutAt255Bytes) {
    Language = 1;
    InitSampleFormats();
    int added = 0;
    while (AddSampleFormat(MakeFormatEntry(".X" + std::to_string(added), "Extension format"))) ++added;
    EXPECT_EQ(added, MaxSampleFormats - 4);
    EXPECT_EQ(SampleFormatCount, MaxSampleFormats);
    InitFileFilters();
    // The built-in pairs take 114 bytes with their bars and each added one 29, so the limit falls
    // inside the fifth added pair: 114 + 4 * 29 = 230.
    EXPECT_EQ(FileFilters[FilterSampleLoad].size(), 255u);
    EXPECT_EQ(FileFilters[FilterSampleSave].size(), 254u);
    // .X0 follows the four built-in formats at index 4, so .X3 is at 7. The search minds the case.
    EXPECT_EQ(FindSampleFormat(".X3"), &SampleFormats[7]);
    EXPECT_EQ(FindSampleFormat(".x3"), nullptr);
}

// Qt takes the patterns from the parentheses, so those in the label give way to the real list,
// with spaces for semicolons. That is how *.umx appears though the label names only *.it. A
// closing bar must not add an empty filter.
TEST(QtFileDialogFilter, PairsBecomeQtFiltersWithTheirRealPatterns) {
    EXPECT_EQ(QtFileDialogFilter(
                  "Quorvalind Sample (*.qvs)|*.qvs|Microsoft Wave (*.wav)|*.wav|All Formats|*.qvs;*.wav"),
              "Quorvalind Sample (*.qvs);;Microsoft Wave (*.wav);;All Formats (*.qvs *.wav)");
    EXPECT_EQ(QtFileDialogFilter("Impulse Tracker Module (*.it)|*.it;*.umx"),
              "Impulse Tracker Module (*.it *.umx)");
    EXPECT_EQ(QtFileDialogFilter("MPEG Layer 3 (*.mp3)|*.mp3|"), "MPEG Layer 3 (*.mp3)");
    EXPECT_EQ(QtFileDialogFilter(""), "");
}

} // namespace
} // namespace qv2
