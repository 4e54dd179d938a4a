// The browser's rules without the window: codes and images, what a folder and the song list, the column
// sort, the item menu, the status line and the tree's width.
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/config_state.h"
#include "core/song_state.h"
#include "formats/samples/sample_registry.h"
#include "support/temp_folder.h"
#include "ui/windows/browser/logic/browser_codes.h"
#include "ui/windows/browser/logic/browser_items.h"
#include "ui/windows/browser/logic/browser_rules.h"
#include "ui/windows/browser/logic/browser_sort.h"

namespace qv2 {
namespace {

// Checks the functions behind the browser on plain values. File names become numeric codes, codes
// become kinds and images, folder entries become items that are sorted in place, and selections,
// counts and widths become menu states, texts and tree widths. The two tests that go from file
// names to codes call InitSampleFormats first, and the two language tests set the global Language
// before they ask for a text. captions() reduces a sorted list to its captions, so a whole order
// is compared at once.
std::vector<std::string> captions(const std::vector<BrowserItem>& items) {
    std::vector<std::string> out;
    for (const BrowserItem& i : items) out.push_back(i.caption);
    return out;
}

TEST(BrowserCodes, FileCodesKindsAndImages) {
    InitSampleFormats();
    struct Case {
        const char* name;
        std::optional<u32> code;
        int kind;
        int image;
    };
    // The last extension decides, whatever its case. The upper part of a code gives the kind and
    // the low part the format, so module images run as 2 plus the low part: 0x180003 gives 5. In
    // "dir.wav/file" the dot belongs to the folder, so there is no code.
    const Case cases[] = {
        {"a.qvi", 0x110000, KindInstrumentFile, 7}, {"a.XI", 0x110001, KindInstrumentFile, 7},
        {"a.wav", 0x120001, KindSampleFile, 8},     {"a.Aif", 0x120002, KindSampleFile, 8},
        {"a.qvp", 0x130000, KindPatternFile, 9},    {"a.QV2", 0x180000, KindModuleFile, 2},
        {"a.xm", 0x180001, KindModuleFile, 3},      {"a.it", 0x180002, KindModuleFile, 4},
        {"a.mod", 0x180003, KindModuleFile, 5},     {"a.s3m", 0x180004, KindModuleFile, 6},
        {"a.umx", 0x180005, KindModuleFile, 7},     {"readme.txt", std::nullopt, 0, 0},
        {"noextension", std::nullopt, 0, 0},        {"dir.wav/file", std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileCodeOf(c.name), c.code) << c.name;
        // Without a code there is nothing to dereference; the zeros in those rows are fillers that
        // are not compared.
        if (!c.code) continue;
        EXPECT_EQ(KindOf(*c.code), c.kind) << c.name;
        EXPECT_EQ(ImageOfCode(*c.code), c.image) << c.name;
    }
    EXPECT_EQ(ImageOfCode(InstrumentCode + 5), 7);
    EXPECT_EQ(ImageOfCode(SampleCode + 3 * 256 + 2), 8);
    EXPECT_EQ(ImageOfCode(PatternCode + 9), 9);
    // A song node does not follow ImageOfCode throughout: umx gives 2 here but 7 as a file. The
    // last two calls differ in the flag alone, which then chooses between 2 and 3.
    EXPECT_EQ(SongNodeImage("/m/song.xm", false), 3);
    EXPECT_EQ(SongNodeImage("/m/song.S3M", true), 6);
    EXPECT_EQ(SongNodeImage("/m/song.umx", true), 2);
    EXPECT_EQ(SongNodeImage("", false), 2);
    EXPECT_EQ(SongNodeImage("", true), 3);
}

TEST(BrowserItems, AFolderListsItsKnownFilesSortedByType) {
    InitSampleFormats();
    test::TempFolder folder;
    for (const char* name :
         {"song.QV2", "kick.wav", "LOOP.WAV", "bass.xi", "beat.qvp", "readme.txt", "d\xE9j\xE0.mod"})
        test::WriteFileText(folder / name, "x");
    // A folder and a pipe with a sample extension must stay out of the list, so the name alone is
    // not enough. With readme.txt also dropped, six of the nine entries remain.
    std::filesystem::create_directory(folder / "sub.wav");
    ASSERT_EQ(::mkfifo((folder / "pipe.wav").c_str(), 0600), 0);
    const auto entries = ReadFolder(folder.path().string());
    ASSERT_TRUE(entries);
    std::vector<BrowserItem> items = FolderItems(folder.path().string(), *entries);
    // Column 1 compares the type texts, MOD, QV2, QVP, WAV, XI. The two WAV files then stand kick
    // before LOOP, which raw bytes would reverse (k is 107, L is 76).
    SortBrowserItems(items, 1, 0);
    // Names as they are on disk; names differing only in case sort together.
    EXPECT_EQ(captions(items), (std::vector<std::string>{"d\xE9j\xE0.mod", "song.QV2", "beat.qvp", "kick.wav",
                                                         "LOOP.WAV", "bass.xi"}));
    EXPECT_EQ(items[4].path, (folder / "LOOP.WAV").string());
    EXPECT_EQ(items[4].details, std::vector<std::string>{"WAV"});
    EXPECT_EQ(items[0].path, (folder / "d\xE9j\xE0.mod").string());
    // By type descending when the last click sorted the type column ascending (T = 2).
    SortBrowserItems(items, 1, 2);
    EXPECT_EQ(captions(items).front(), "bass.xi");
    EXPECT_EQ(captions(items).back(), "d\xE9j\xE0.mod");
}

TEST(BrowserSort, ClicksOnAColumnAlternateAndSizesCompareThreeWay) {
    // 4000000000 does not fit a signed 32-bit number, so a comparison by signed subtraction would
    // put "b" before the ten-byte items.
    std::vector<BrowserItem> items = {
        {"b", SampleCode + 1, 8, {"16-bit mono", "4.00 Gb"}, {}, 4000000000u},
        {"a", SampleCode + 2, 8, {"8-bit mono", "10 bytes"}, {}, 10},
        {"c", SampleCode + 3, 8, {"8-bit mono", "10 bytes"}, {}, 10},
    };
    SortState state;
    ColumnClicked(items, 2, state);
    EXPECT_EQ(captions(items), (std::vector<std::string>{"a", "c", "b"}));
    // The state holds the column plus one, with the sign as direction: column 2 gives 3, then -3.
    // The added one lets column 0 carry a sign too.
    EXPECT_EQ(state.s, 3);
    ColumnClicked(items, 2, state);
    // Descending turns the tie round as well: "a" and "c" have equal sizes and now stand c before
    // a.
    EXPECT_EQ(captions(items), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(state.s, -3);
    ColumnClicked(items, 2, state);
    EXPECT_EQ(captions(items), (std::vector<std::string>{"a", "c", "b"}));
    // Another column starts ascending again.
    ColumnClicked(items, 0, state);
    EXPECT_EQ(captions(items), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(state.s, 1);
    // Texts: a..z folded, other bytes by their codes.
    EXPECT_EQ(CompareBrowserTexts("abc", "ABC"), 0);
    EXPECT_LT(CompareBrowserTexts("ab", "abc"), 0);
    EXPECT_LT(CompareBrowserTexts("Z", "_"), 0); // 'Z' 90 before '_' 95, and 'z' folds to 'Z'
    EXPECT_LT(CompareBrowserTexts("z", "_"), 0);
    // Bytes compare unsigned: 0xE9 is 233 and comes after 'z', while as a signed char it would be
    // -23 and come first.
    EXPECT_GT(CompareBrowserTexts("\xE9", "z"), 0);
}

TEST(BrowserRules, TheItemMenuByWhatIsSelected) {
    const u32 ins = InstrumentCode + 1, smp = SampleCode + 4, pat = PatternCode, mod = ModuleFileCode + 1,
              wav = SampleFileCode + 1, xi = XiFileCode;
    struct Case {
        std::vector<u32> codes;
        ItemMenuState state;
    };
    // In these rows the first flag needs files alone, either one module or samples and instruments
    // in any mix. The second is set for the single song item, the third for one or several song
    // items. Mixing song items with files clears all three.
    const Case cases[] = {
        {{}, {false, false, false}},
        {{ins}, {false, true, true}},
        {{ins, smp, pat}, {false, false, true}},
        {{mod}, {true, false, false}},
        {{wav, wav}, {true, false, false}},
        {{mod, mod}, {false, false, false}},
        {{mod, wav}, {false, false, false}},
        {{xi, wav}, {true, false, false}},
        {{ins, wav}, {false, false, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckSelected(c.codes), c.state) << c.codes.size();
}

TEST(BrowserRules, StatusTextsInBothLanguages) {
    Language = 1;
    EXPECT_EQ(BrowserStatusText(5, 0), "5 item(s)");
    // A selection replaces the total in the text: with 5 items and 2 selected, the 5 is not shown.
    EXPECT_EQ(BrowserStatusText(5, 2), "2 selected item(s)");
    Language = 0;
    EXPECT_EQ(BrowserStatusText(0, 0), "0 objet(s)");
    EXPECT_EQ(BrowserStatusText(5, 1), "1 objet(s) sélectionné(s)");
}

TEST(BrowserRules, TheTreeKeepsItsShareAndNeverGoesBelow128) {
    struct Case {
        int tree, remembered, client;
        TreeWidth result;
    };
    // The tree scales by client / remembered: 192 * 900 / 600 = 288. When the minimum applies, 600
    // stays remembered, so passing 128 and 600 back with a client of 600 gives 128 again, not 256.
    // A remembered 0 must not be divided by.
    const Case cases[] = {
        {192, 600, 900, {288, 900}},                              // grows with the window
        {192, 600, 300, {128, 600}},                              // 96 would be too narrow
        {192, 600, 500, {160, 500}}, {129, 600, 599, {129, 599}}, // 128.785 rounds to 129
        {192, 0, 500, {192, 0}},                                  // nothing remembered yet
    };
    for (const Case& c : cases) EXPECT_EQ(ResizeTree(c.tree, c.remembered, c.client), c.result) << c.client;
}

TEST(BrowserItems, ColumnSetsInBothLanguages) {
    Language = 0;
    auto columns = ColumnsOf(ColumnSet::Instruments);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[1].caption, "Échantillons");
    // The width belongs to the language as much as the caption does: 80 for the French word, 64
    // for the English one.
    EXPECT_EQ(columns[1].width, 80);
    Language = 1;
    columns = ColumnsOf(ColumnSet::Instruments);
    EXPECT_EQ(columns[1].caption, "Samples");
    EXPECT_EQ(columns[1].width, 64);
    EXPECT_EQ(ColumnsOf(ColumnSet::Samples).size(), 3u);
    EXPECT_EQ(ColumnsOf(ColumnSet::Patterns)[1].caption, "Length");
    EXPECT_EQ(ColumnsOf(ColumnSet::Folder)[1].width, 40);
    EXPECT_EQ(ColumnsOf(ColumnSet::Other).size(), 1u);
}

} // namespace
} // namespace qv2
