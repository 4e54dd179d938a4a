// The track-effects window's rules without a widget: Delay in ticks and lines (Speed 6 and 0), the dB edits,
// pages by slot (an extension in a built-in slot gets the Common page), Common rows, the Filter's shown
// controls, the lists, the effect choice, and Copy and Paste Parameters.
#include <gtest/gtest.h>

#include <cstring>

#include "core/services.h"
#include "core/song_state.h"
#include "core/track_effect_link.h"
#include "engine/track_fx/track_effects.h"
#include "support/recording_hooks.h"
#include "ui/windows/track_effects/logic/fx_commands.h"
#include "ui/windows/track_effects/logic/fx_controls.h"

namespace qv2 {
namespace {

// The registry is set up again before each test because some tests put extensions into slots 3 and
// 7 or replace the callbacks of slot 1.
class FxLogicTest : public ::testing::Test {
protected:
    void SetUp() override { FxInitRegistry(); }
};

// The parameter is kept in ticks; the flag says whether the bar counts lines, and the last
// argument is Speed, the ticks in a line.
TEST_F(FxLogicTest, DelayInTicksAndLines) {
    EXPECT_EQ(DelayParamOf(4, true, 6), 24) << "4 lines at Speed 6";
    EXPECT_EQ(DelayBarOf(24, false, 6), 24);
    EXPECT_EQ(DelayBarOf(24, true, 6), 4);
    EXPECT_EQ(DelayBarOf(27, true, 6), 4) << "4.5 rounds to the even 4";
    // 33 / 6 = 5.5 goes up to 6 while 4.5 went down to 4: halves go to the even neighbour.
    EXPECT_EQ(DelayBarOf(33, true, 6), 6);
    EXPECT_EQ(DelayBarOf(192, false, 6), 128) << "32 lines at Speed 6: the tick bar shows at most 128";
    EXPECT_EQ(DelayParamOf(32, true, 6), 192);
    EXPECT_EQ(DelayBarOf(24, true, 0), 24) << "Speed 0 counts as 1";
    EXPECT_EQ(DelayParamOf(3, true, 0), 3);
    // The page step fits half of Speed times the third argument: 6 * 4 / 2 = 12 here, and 1 * 4 /
    // 2 = 2 below, where Speed 0 counts as 1.
    const BarRange ticks = DelayBarRange(false, 6, 4);
    EXPECT_EQ(ticks.max, 128);
    EXPECT_EQ(ticks.pageStep, 12);
    EXPECT_EQ(ticks.tickInterval, 6);
    // In lines the range stays 0 to 32 with a page of one line, even when Speed and the third
    // argument are 0.
    const BarRange lines = DelayBarRange(true, 0, 0);
    EXPECT_EQ(lines.max, 32);
    EXPECT_EQ(lines.pageStep, 1);
    EXPECT_EQ(DelayBarRange(false, 0, 4).pageStep, 2);
}

TEST_F(FxLogicTest, DbEdits) {
    EXPECT_EQ(FxEditValue(FxControlKind::DbBar, "-6 dB", 0, 84), 54);
    EXPECT_EQ(FxEditText(FxControlKind::DbBar, 54), "-6 dB");
    EXPECT_EQ(FxEditValue(FxControlKind::DbBar, "+30 dB", 0, 84), 84);
    // -99 + 60 = -39, which is below the range and becomes 0.
    EXPECT_EQ(FxEditValue(FxControlKind::DbBar, "-99", 0, 60), 0);
    // Text without digits reads as 0 dB, which is parameter 60 and not the bottom of the bar.
    EXPECT_EQ(FxEditValue(FxControlKind::DbBar, "abc", 0, 84), 60);
    // Characters other than digits are skipped, so the digits on both sides of the x join into
    // 123.
    EXPECT_EQ(FxEditValue(FxControlKind::Bar, "12x3", 0, 127), 123);
    EXPECT_EQ(FxEditValue(FxControlKind::Bar, "999999999999", 0, 127), 0) << "digits that do not fit read 0";
    // Unlike the number above, 5000 can be read, so it is held to the maximum instead of turning
    // into 0.
    EXPECT_EQ(FxEditValue(FxControlKind::Bar, "5000", 0, 127), 127);
}

TEST_F(FxLogicTest, PagesCommonRowsAndShownControls) {
    EXPECT_EQ(PageOfSlot(0), FxPage::NoEffect);
    EXPECT_EQ(PageOfSlot(3), FxPage::Filter);
    EXPECT_EQ(PageOfSlot(6), FxPage::Distortion);
    EXPECT_EQ(PageOfSlot(7), FxPage::Common);
    TTrackEffect ext{};
    ext.Id = 3; // replaces the Filter
    std::strcpy(ext.Name, "Better filter");
    ext.Params[0] = {100, 0, 1000, 0, "Amount"};
    ext.Params[1] = {5, 5, 5, 0, "Fixed"};
    // The default 0 lies below the minimum 10, yet the row is shown: its limits decide that. The
    // steps here are a tenth of the span, 1000 / 10 = 100 and (20 - 10) / 10 = 1.
    ext.Params[2] = {0, 10, 20, 0, "Spread"};
    ASSERT_EQ(RegisterExtensionEffect(ext, nullptr, nullptr), 3);
    EXPECT_EQ(PageOfSlot(3), FxPage::Common) << "a built-in slot an extension replaced";
    const auto rows = CommonRows(3);
    EXPECT_TRUE(rows[0].shown);
    EXPECT_EQ(rows[0].name, "Amount");
    EXPECT_EQ(rows[0].step, 100);
    EXPECT_FALSE(rows[1].shown) << "Min = Max is hidden";
    EXPECT_TRUE(rows[2].shown);
    EXPECT_EQ(rows[2].step, 1);
    // This parameter was left zeroed, so its minimum equals its maximum and the row is hidden like
    // the fixed one.
    EXPECT_FALSE(rows[3].shown);

    // The controls are looked up by page and parameter, so the test does not depend on their order
    // in the table.
    const FxControlSpec* resonance = nullptr;
    const FxControlSpec* width = nullptr;
    for (const FxControlSpec& s : FxControlSpecs())
        if (s.page == FxPage::Filter && s.param == 2)
            resonance = &s;
        else if (s.page == FxPage::Filter && s.param == 3)
            width = &s;
    // Stops the test before a control that was not found is dereferenced.
    ASSERT_TRUE(resonance && width);
    // The second argument is the Filter's type. Parameter 2 appears for type 2 but not 1, and
    // parameter 3 for types 4 and 6 but not 5, so the rule is no simple threshold.
    EXPECT_FALSE(FxControlShown(*resonance, 1));
    EXPECT_TRUE(FxControlShown(*resonance, 2));
    EXPECT_FALSE(FxControlShown(*width, 5));
    EXPECT_TRUE(FxControlShown(*width, 4));
    EXPECT_TRUE(FxControlShown(*width, 6));
    EXPECT_EQ(width->max, 22050) << "the page's range";
}

TEST_F(FxLogicTest, Lists) {
    NumTracks = 4;
    DrumsEnabled = 0;
    std::vector<FxListEntry> tracks = FxTrackList();
    ASSERT_EQ(tracks.size(), 4u);
    EXPECT_EQ(FxListIndex(tracks, 35), -1) << "with drums off a drum track has no entry";
    DrumsEnabled = 1;
    tracks = FxTrackList();
    // Eight drum tracks come before the four others, so track "0" moves from index 0 to index 8.
    ASSERT_EQ(tracks.size(), 12u);
    EXPECT_EQ(tracks[0].text, "D0");
    EXPECT_EQ(tracks[8].text, "0");
    TTrackEffect ext{};
    ext.Id = 0x12C;
    std::strcpy(ext.Name, "Chorus");
    ASSERT_EQ(RegisterExtensionEffect(ext, nullptr, nullptr), 7);
    const std::vector<FxListEntry> effects = FxEffectList();
    EXPECT_EQ(effects.front().text, "0 Sans effet");
    EXPECT_EQ(effects[1].text, "1 Délai");
    EXPECT_EQ(effects.back().text, "12C Chorus") << "an extension's name as it gives it";
    // The value is the slot, 7, while the text shows the Id in hexadecimal, 12C.
    EXPECT_EQ(effects.back().value, 7);
}

// Counted in globals because the effect's callbacks are plain functions and cannot carry state of
// their own.
int opens = 0;
int closes = 0;
void CountOpen(u32) {
    ++opens;
}
void CountClose(u32) {
    ++closes;
}

TEST_F(FxLogicTest, CopyAndPasteOntoTheTracksOwnEffect) {
    test::RecordingHooks hooks;
    ScopedServices services{nullptr, &hooks, nullptr};
    FxParamClipboard clip;
    TrackSettings[2].EffectSlot = 0;
    EXPECT_FALSE(CopyEffectParams(2, clip)) << "Copy is off on slot 0";
    EXPECT_FALSE(PasteEffectParams(2, clip)) << "Paste is off on an empty clipboard";
    SwitchTrackEffect(2, 1);
    // Written to the saved values alone, so the 99 found in the clipboard shows that Copy reads
    // from there.
    SavedEffectParams[2][1][1] = 99;
    ASSERT_TRUE(CopyEffectParams(2, clip));
    EXPECT_EQ(clip.slot, 1);
    EXPECT_EQ(clip.values[1], 99);
    // Differs from what the track holds, so a paste that changed nothing would be noticed.
    clip.values[1] = 17;
    // Put in after SwitchTrackEffect, so that the calls of that switch are not counted. Pasting
    // onto the slot already in use must still close the effect and open it again, once each.
    TrackEffects[1].Open = CountOpen;
    TrackEffects[1].Close = CountClose;
    opens = closes = 0;
    TrackEffectEnabled[2] = 0;
    ASSERT_TRUE(PasteEffectParams(2, clip));
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(TrackSettings[2].EffectParams[1], 17) << "values reloaded";
    EXPECT_EQ(SavedEffectParams[2][1][1], 17);
    EXPECT_EQ(TrackEffectEnabled[2], 0) << "pasting switches nothing on";
    EXPECT_TRUE(hooks.called("effectViewsChanged"));
}

TEST_F(FxLogicTest, ChoosingAnEffect) {
    test::RecordingHooks hooks;
    ScopedServices services{nullptr, &hooks, nullptr};
    TrackEffectEnabled[4] = 0;
    // The last argument marks a user's choice. Without it the slot changes but the effect stays
    // off.
    ChooseTrackEffect(4, 1, false);
    EXPECT_EQ(TrackSettings[4].EffectSlot, 1);
    EXPECT_EQ(TrackEffectEnabled[4], 0) << "not a user's choice";
    ChooseTrackEffect(4, 0, true);
    EXPECT_EQ(TrackEffectEnabled[4], 0) << "\"No effect\" switches nothing on";
    ChooseTrackEffect(4, 2, true);
    EXPECT_EQ(TrackSettings[4].EffectSlot, 2);
    EXPECT_EQ(TrackEffectEnabled[4], 1);
}

} // namespace
} // namespace qv2
