// What the browser does to the song: the load targets, loads that never lose the current item, and
// deletions.
#include <gtest/gtest.h>

#include <utility>

#include "core/config_state.h"
#include "core/song_blocks.h"
#include "core/song_state.h"
#include "formats/samples/sample_registry.h"
#include "support/song_fixture.h"
#include "support/temp_folder.h"
#include "ui/windows/browser/logic/browser_actions.h"
#include "ui/windows/browser/logic/browser_codes.h"
#include "windows/browser/logic/wave_image.h"

namespace qv2 {
namespace {

using test::WaveImage;

// An XI instrument without samples, named `name`.
std::string xiInstrument(const std::string& name) {
    std::string h(298, '\0');
    h.replace(0, 21, "Extended Instrument: ");
    h.replace(21, name.size(), name);
    h[43] = '\x1A';
    return h;
}

class BrowserActions : public test::SongTest {
protected:
    test::TempFolder folder;

    void SetUp() override {
        SongTest::SetUp();
        InitSampleFormats();
    }
    BrowserItem file(const std::string& name, const std::string& bytes) const {
        test::WriteFileText(folder / name, bytes);
        const std::optional<u32> code = FileCodeOf(name);
        return {name, code.value_or(0), 0, {}, (folder / name).string(), 0};
    }
    static void useInstruments(int count) {
        for (int i = 1; i <= count; ++i) InstrumentUsed[i - 1] = 1;
    }
};

TEST_F(BrowserActions, WithoutReplaceTheFirstFreeItemTakesTheFile) {
    useInstruments(3);
    EXPECT_EQ(FreeInstrument(), 4);
    ASSERT_TRUE(LoadBrowserFile(file("bass.xi", xiInstrument("Bass")), false));
    EXPECT_EQ(InstrumentNames[4].str(), "Bass");
    useInstruments(255);
    EXPECT_EQ(FreeInstrument(), std::nullopt);
    EXPECT_FALSE(LoadBrowserFile(file("lead.xi", xiInstrument("Lead")), false));
    EXPECT_TRUE(prompter.shown.empty()); // no target: skipped without a word

    // Patterns: the first without a block.
    for (int p = 0; p < 3; ++p)
        if (PatternData[p] == nullptr) PatternData[p] = AllocPatternBlock();
    FreeSongBlock(std::exchange(PatternData[1], nullptr));
    EXPECT_EQ(FreePattern(), 1);

    // Bank samples: the first without data and without a file path.
    SampleFilePaths[0] = "/kept/on/disk.wav";
    EXPECT_EQ(FreeBankSample(), 1);
    const BrowserItem loop = file("LOOP.WAV", WaveImage(100));
    ASSERT_TRUE(LoadBrowserFile(loop, false));
    EXPECT_EQ(SampleHeaders[1].Size, 100u);
    EXPECT_EQ(SampleFilePaths[1].str(), loop.path);
}

TEST_F(BrowserActions, ReplacingNeverLosesTheCurrentItemToABadFile) {
    InstrumentUsed[1] = 1;
    InstrumentNames[2] = "Keep";
    CurInstrument = 2;
    // Not an instrument file, though named .xi: the loader's message, nothing deleted.
    EXPECT_FALSE(LoadBrowserFile(file("fake.xi", std::string(400, 'x')), true));
    EXPECT_EQ(InstrumentUsed[1], 1);
    EXPECT_EQ(InstrumentNames[2].str(), "Keep");
    EXPECT_EQ(prompter.shown.size(), 1u);
    // A native instrument file in XM mode.
    ModuleMode = 1;
    EXPECT_FALSE(LoadBrowserFile(file("pad.qvi", "QI21" + std::string(400, '\0')), true));
    EXPECT_EQ(InstrumentNames[2].str(), "Keep");
    EXPECT_EQ(prompter.shown.size(), 2u);
    ModuleMode = 0;
    // A good file replaces it.
    ASSERT_TRUE(LoadBrowserFile(file("bass.xi", xiInstrument("Bass")), true));
    EXPECT_EQ(InstrumentNames[2].str(), "Bass");

    // Samples: a failed load keeps the current sample's data, and a free slot's path stays empty.
    CurSample = 0;
    ASSERT_TRUE(LoadBrowserFile(file("kick.wav", WaveImage(64)), true));
    EXPECT_FALSE(LoadBrowserFile(file("broken.wav", "RIFF...."), true));
    EXPECT_EQ(SampleHeaders[0].Size, 64u);
    EXPECT_EQ(SampleFilePaths[0].str(), (folder / "kick.wav").string());
    EXPECT_FALSE(LoadBrowserFile(file("broken.wav", "RIFF...."), false));
    EXPECT_TRUE(SampleFilePaths[1].empty());
    EXPECT_EQ(SampleHeaders[1].Size, 0u);
}

// With replace, several files never load one over the other: the first that loads takes the current item,
// the next ones of its kind the next free items.
TEST_F(BrowserActions, SeveralFilesWithReplaceEachTakeTheirOwnItem) {
    // Bank samples: the current one, then the first free ones. A file that fails leaves the current item to
    // the next.
    CurSample = 2;
    const std::vector<BrowserItem> samples = {file("broken.wav", "RIFF...."), file("a.wav", WaveImage(10)),
                                              file("b.wav", WaveImage(20)), file("c.wav", WaveImage(30))};
    EXPECT_FALSE(LoadBrowserFiles(samples, true));
    EXPECT_EQ(SampleHeaders[2].Size, 10u);
    EXPECT_EQ(SampleHeaders[0].Size, 20u);
    EXPECT_EQ(SampleHeaders[1].Size, 30u);
    EXPECT_EQ(SampleFilePaths[1].str(), samples[3].path);

    // Instruments and a sample together: each kind has its own current item.
    useInstruments(3);
    InstrumentNames[2] = "Old";
    CurInstrument = 2;
    CurSample = 0;
    EXPECT_TRUE(LoadBrowserFiles({file("lead.xi", xiInstrument("Lead")), file("d.wav", WaveImage(40)),
                                  file("bass.xi", xiInstrument("Bass"))},
                                 true));
    EXPECT_EQ(InstrumentNames[2].str(), "Lead");
    EXPECT_EQ(InstrumentNames[4].str(), "Bass");
    EXPECT_EQ(SampleHeaders[0].Size, 40u);
    EXPECT_EQ(SampleHeaders[3].Size, 0u);

    // XM mode: the current instrument's current sample, then its free samples.
    ModuleMode = 1;
    CurInstrument = 1;
    CurSample = 3;
    EXPECT_FALSE(LoadBrowserFiles({file("e.wav", WaveImage(50)), file("f.wav", WaveImage(60))}, true));
    EXPECT_EQ(XMSampleHeaders[1][3].Size, 50u);
    EXPECT_EQ(XMSampleHeaders[1][0].Size, 60u);
}

TEST_F(BrowserActions, DeletingSelectedSongItems) {
    for (int s = 0; s < 3; ++s)
        ASSERT_TRUE(LoadBrowserFile(file("s" + std::to_string(s) + ".wav", WaveImage(32)), false));
    useInstruments(2);
    const DeletedKinds gone = DeleteBrowserItems(
        {SampleCode + 0, SampleCode + 1, SampleCode + 2, PatternCode + 0, InstrumentCode + 2});
    EXPECT_TRUE(gone.samples);
    EXPECT_TRUE(gone.instruments);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(SampleHeaders[s].Size, 0u) << s;
    EXPECT_EQ(InstrumentUsed[1], 0);
    EXPECT_EQ(InstrumentUsed[0], 1);
    EXPECT_NE(PatternData[0], nullptr); // patterns are not deleted here
    // Quietly: the windows are told by the browser afterwards, not by each deletion.
    EXPECT_FALSE(hooks.called("browserItemDeleted"));
}

} // namespace
} // namespace qv2
