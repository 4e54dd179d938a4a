// Each entry kind of the test extensions end to end: a sample file through the test format, command $30 in a
// render, the test track effect on a track, the test mixing method.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/track_effect_link.h"
#include "engine/mix/mixing_methods.h"
#include "extension_fixture.h"
#include "formats/modules/module_loader.h"
#include "formats/samples/sample_loading.h"
#include "formats/xm_fixtures.h"

namespace qv2 {
namespace {

class ExtensionKindsTest : public test::ExtensionTest {
protected:
    void SetUp() override {
        ExtensionTest::SetUp();
        Put("kinds", "Extensions/1_kinds.qvx");
        Put("command", "Extensions/2_command.qvx");
        LoadExtensions();
        ASSERT_EQ(ExtensionCount(), 2);
    }
    // A note of instrument 1 (a looped constant sample) on track 0, row 0, played for two ticks.
    std::vector<s16> PlayNote(u8 effect = 0, u16 param = 0) {
        MakeLoopedSample(1, 8000);
        MakeInstrument(1, 1);
        Note(0, 0, 0, 49, 1);
        Cell(0, 0, 0).Effect = effect;
        Cell(0, 0, 0).Param = param;
        OpenOutput();
        Play(PlaySong);
        return Render16(SamplesPerTick.load() * 2, SamplesPerTick.load());
    }
    static u8 HalfSlot() { return static_cast<u8>(TrackEffectSlotOfId(300)); }
};

TEST_F(ExtensionKindsTest, ASampleFileLoadsThroughTheTestFormat) {
    std::ofstream(app / "rate.tst", std::ios::binary) << "\x11\x22\x01\x02";
    ASSERT_TRUE(LoadSample((app / "rate.tst").string(), 0, 5, 0, 0, 0));
    EXPECT_EQ(val(SampleHeaders[5].Rate), 0x02012211u);
    EXPECT_EQ(Counter(0, test::Loads), 1);
}

TEST_F(ExtensionKindsTest, CommandOfTheLaterLibraryRunsInARender) {
    PlayNote(0x30, 0x55);
    EXPECT_GT(Counter(1, 0), 0);
    EXPECT_EQ(Counter(0, test::Command), 0);
}

TEST_F(ExtensionKindsTest, TheTrackEffectProcessesATrackAndOpensAsOftenAsItCloses) {
    TrackEffectEnabled[0] = 1;
    SetTrackEffect(0, HalfSlot());
    const std::vector<s16> out = PlayNote();
    EXPECT_GT(Counter(0, test::Blocks), 0);
    EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](s16 s) { return s != 0; }));

    SetTrackEffect(0, 0);
    SetTrackEffect(0, HalfSlot());
    SetTrackEffect(3, HalfSlot());
    ClearModule(ClearAll);
    EXPECT_EQ(Counter(0, test::Open), Counter(0, test::Close));
    SetTrackEffect(2, HalfSlot());
    test::XMFileSpec song;
    song.patternList = {{64, {}}};
    const test::Bytes image = test::xmFile(song);
    std::ofstream(app / "song.xm", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    ASSERT_TRUE(LoadModule((app / "song.xm").string()));
    EXPECT_EQ(Counter(0, test::Open), Counter(0, test::Close));
    EXPECT_GE(Counter(0, test::Open), 4);

    // Unloading takes a track off the effect before its library goes.
    SetTrackEffect(5, HalfSlot());
    UnloadExtensions();
    EXPECT_EQ(TrackSettings[5].EffectSlot, 0);
}

TEST_F(ExtensionKindsTest, TheTestMixingMethodRenders) {
    MixingMethodIndex = 2;
    SelectMixingMethod();
    const std::vector<s16> out = PlayNote();
    EXPECT_GT(Counter(0, test::Mix), 0);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](s16 s) { return s == 0; }));
    UnloadExtensions();
    EXPECT_EQ(MixingMethodIndex, 0); // the method is gone: the first one is selected
    EXPECT_EQ(LoadActiveMixRoutines(), MixingMethods[0].Routines);
}

} // namespace
} // namespace qv2
