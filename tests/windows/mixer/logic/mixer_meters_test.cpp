// The level table and meter heights by style, the peaks taken and halved, the clip lamp and automatic gain,
// the refresh plan (faders, columns changed elsewhere, meters), the popups' items and the output labels.
#include <gtest/gtest.h>

#include <cstring>

#include "core/audio_settings.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "engine/render_state.h"
#include "engine/track_fx/track_effects.h"
#include "ui/windows/mixer/logic/mixer_meters.h"
#include "ui/windows/mixer/logic/mixer_popups.h"
#include "ui/windows/mixer/logic/mixer_refresh.h"

namespace qv2 {
namespace {

// Checks the mixer's logic as plain functions over global song and audio state, with no window
// made. The meter tests go from the level table to the heights read out of it and the peaks that
// feed them. The fixture's refresh tests change globals such as TrackSettings, ClipCount or
// TrackPeaks, call PlanMixerRefresh and read what the plan wants redrawn. Drawn() plays the
// window's part in between, so that the next plan reports only new differences. The popup tests
// build item lists from a track number and compare texts, flags, values and column numbers.
TEST(MixerMeters, LevelTable) {
    const auto& t = MeterLevels();
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[1], 0) << "-60 dB and below are dark";
    // Halving the index costs 12 or 13 steps (127 at 1023, 115 at 512, 102 at 256), so the scale
    // is linear in decibels and not in amplitude.
    EXPECT_EQ(t[512], 115);
    EXPECT_EQ(t[1023], 127);
    EXPECT_EQ(t[256], 102);
}

TEST(MixerMeters, HeightByStyle) {
    EXPECT_EQ(MeterHeight(0, 0), 0);
    // 512 << 5 loses its low 5 bits and becomes index 512, worth 115 in the table. Style 3 returns
    // that value unchanged; style 1 gives 112, the next multiple of 4 below it, just as 127
    // becomes 124.
    EXPECT_EQ(MeterHeight(512 << 5, 0), 114);
    EXPECT_EQ(MeterHeight(512 << 5, 1), 112);
    EXPECT_EQ(MeterHeight(512 << 5, 2), 114);
    EXPECT_EQ(MeterHeight(512 << 5, 3), 115);
    EXPECT_EQ(MeterHeight(0x7FFFFFFF, 3), 127) << "index at most 1023";
    EXPECT_EQ(MeterHeight(0x7FFFFFFF, 1), 124);
    EXPECT_EQ(MeterHeight(-5, 3), 0);
}

// The ready flag is the gate: while it is 0 the call returns false and leaves the output
// untouched. Once it is set, the call clears it, copies the peaks out and leaves half of each
// behind, so a peak fades over later calls. Odd values round down: 7 leaves 3.
TEST(MixerMeters, PeaksAreTakenOnceAndHalved) {
    std::atomic<u8> ready{0};
    std::atomic<s32> peaks[3] = {1000, 7, 0};
    s32 shown[3] = {-1, -1, -1};
    EXPECT_FALSE(TakePeaks(ready, peaks, shown, 3));
    EXPECT_EQ(shown[0], -1);
    ready = 1;
    EXPECT_TRUE(TakePeaks(ready, peaks, shown, 3));
    EXPECT_EQ(ready.load(), 0);
    EXPECT_EQ(shown[0], 1000);
    EXPECT_EQ(shown[1], 7);
    EXPECT_EQ(peaks[0].load(), 500);
    EXPECT_EQ(peaks[1].load(), 3);
    EXPECT_EQ(peaks[2].load(), 0);
}

class MixerRefreshTest : public ::testing::Test {
protected:
    void SetUp() override {
        FxInitRegistry();
        NumTracks = 16;
        ModuleMode = 0;
        DrumsEnabled = 0;
        s.showDrumColumns = true;
        // 84 pixels and 8 columns of 56 leave columns 0 to 7 visible out of 16, so column 9 counts
        // as hidden in the tests below.
        ApplyResize(s, 84 + 8 * 56);
        s.ForgetDrawn();
    }
    // What the window does after drawing everything the plan asked for.
    void Drawn() {
        // The loop includes MixerMaster, which has a fader and a look of its own. It leaves
        // lampShown alone, so a test that depends on the lamp's last drawn state sets that itself.
        for (int t = 0; t <= MixerMaster; ++t) {
            s.faderDrawn[static_cast<std::size_t>(t)] = TrackSettings[t].Volume;
            s.lookDrawn[static_cast<std::size_t>(t)] = LookOfTrack(t, s.showDrumColumns);
        }
    }
    MixerState s;
    MixerRefreshPlan plan;
};

TEST_F(MixerRefreshTest, EightClipsLightTheLampAndLowerTheGainOnce) {
    AutoAmplification = 1;
    Amplification = 4;
    Drawn();
    s.lampShown = 0;
    ClipCount = 7;
    PlanMixerRefresh(s, 0, plan);
    EXPECT_FALSE(plan.masterColumn) << "seven clips light nothing";
    ClipCount = 8;
    PlanMixerRefresh(s, 0, plan);
    EXPECT_TRUE(plan.masterColumn);
    EXPECT_TRUE(plan.gainLowered);
    EXPECT_EQ(Amplification, 3);
    // With automatic gain the lamp does not stay lit: lamp and count are both back at 0 after the
    // step, so the next refresh starts counting afresh and the gain stays at 3.
    EXPECT_EQ(ClipLamp.load(), 0);
    EXPECT_EQ(ClipCount.load(), 0);
    Drawn();
    PlanMixerRefresh(s, 0, plan);
    EXPECT_FALSE(plan.gainLowered);
    EXPECT_EQ(Amplification, 3);
}

TEST_F(MixerRefreshTest, NoGainStepWhenTheLampGoesOutOrGainIsOff) {
    AutoAmplification = 0;
    Amplification = 4;
    Drawn();
    ClipCount = 9;
    PlanMixerRefresh(s, 0, plan);
    EXPECT_TRUE(plan.masterColumn);
    EXPECT_FALSE(plan.gainLowered);
    EXPECT_EQ(ClipLamp.load(), 1);
    Drawn();
    AutoAmplification = 1;
    ClipCount = 0;
    ClipLamp = 0; // a click on the lamp
    PlanMixerRefresh(s, 0, plan);
    EXPECT_TRUE(plan.masterColumn);
    EXPECT_FALSE(plan.gainLowered) << "the lamp going out lowers nothing";
    EXPECT_EQ(Amplification, 4);
    // At gain 0 there is nothing left to lower, so eight clips leave the lamp lit, as they do with
    // automatic gain off.
    Amplification = 0;
    ClipCount = 8;
    Drawn();
    PlanMixerRefresh(s, 0, plan);
    EXPECT_FALSE(plan.gainLowered) << "no step below 0";
    EXPECT_EQ(ClipLamp.load(), 1);
}

TEST_F(MixerRefreshTest, ChangesMadeElsewhereRedrawTheirColumn) {
    PlanMixerRefresh(s, 0, plan);
    EXPECT_TRUE(plan.masterFader);
    EXPECT_TRUE(plan.columns[0].fader);
    EXPECT_TRUE(plan.columns[0].column);
    EXPECT_FALSE(plan.columns[9].column) << "hidden columns are left";
    Drawn();
    PlanMixerRefresh(s, 0, plan);
    EXPECT_FALSE(plan.masterColumn);
    EXPECT_FALSE(plan.columns[0].column);
    TrackSettings[2].On = 0;     // the pattern editor's header muted it
    TrackSettings[3].Output = 4; // ...
    TrackEffectEnabled[5] = 1;
    TrackSettings[6].Volume = 100; // an effect command set its volume
    // Track 6 is selected before its volume change is noticed, so the plan has a selection to
    // drop.
    s.selected = 6;
    PlanMixerRefresh(s, 0, plan);
    EXPECT_TRUE(plan.columns[2].column);
    EXPECT_TRUE(plan.columns[3].column);
    EXPECT_TRUE(plan.columns[5].column);
    EXPECT_FALSE(plan.columns[4].column);
    EXPECT_TRUE(plan.columns[6].fader);
    EXPECT_EQ(s.selected, MixerNoFader) << "a fader moved from elsewhere loses its selection";
}

TEST_F(MixerRefreshTest, MetersFollowThePeaks) {
    Amplification = 4;
    TrackPeaks[0] = 512 << 12;                 // >> 7 gives index 512 >> ... : level 512 << 5
    // With Amplification at 4 the master peak is shifted right by 8, which gives 512 << 5 and
    // again height 115. A different gain would need a different peak here.
    TrackPeaks[MixerMaster] = (512 << 5) << 8; // the master shifts by 12 − 4
    PeaksReady = 1;
    PlanMixerRefresh(s, 3, plan);
    EXPECT_TRUE(plan.peaksTaken);
    EXPECT_EQ(plan.columns[0].meter, 115);
    EXPECT_EQ(plan.masterMeters[0], 115);
    EXPECT_EQ(plan.masterMeters[1], 0);
    EXPECT_EQ(TrackPeaks[0].load(), 512 << 11);
}

TEST_F(MixerRefreshTest, EffectPopup) {
    std::vector<MixerPopupItem> items = EffectPopupItems(3, 0, true);
    ASSERT_GE(items.size(), 9u);
    EXPECT_EQ(items[0].text, "Enable track effect");
    EXPECT_TRUE(items[1].separator);
    EXPECT_EQ(items[2].text, "0 No effect");
    EXPECT_EQ(EffectPopupItems(3, 0, false)[2].text, "0 Sans effet");
    EXPECT_TRUE(items[2].checked);
    // The track's effect is still off, so everything after the switch and the separator is
    // disabled, even the checked entry.
    for (std::size_t i = 2; i < items.size(); ++i) EXPECT_FALSE(items[i].enabled) << i;
    TrackEffectEnabled[3] = 1;
    // Slot 7 borrows a registered effect's record, then gets its own id and name. The label shows
    // the id in hexadecimal (12C), while the item's value is the slot number 7.
    TrackEffects[7] = TrackEffects[1];
    TrackEffects[7].Id = 0x12C;
    std::strcpy(TrackEffects[7].Name, "Chorus");
    items = EffectPopupItems(3, 7, false);
    EXPECT_EQ(items[0].text, "Désactiver l'effet de piste");
    EXPECT_EQ(items.back().text, "12C Chorus");
    EXPECT_TRUE(items.back().checked);
    EXPECT_TRUE(items.back().enabled);
    EXPECT_EQ(items.back().value, 7);
}

TEST(MixerPopupColumns, ANewColumnEvery16ItemsSeparatorsNotCounted) {
    // 'i' an item, '-' a separator; the expected column of each, as digits.
    struct Case {
        std::string items;
        std::string columns;
    };
    // In the third case the separator after 16 items stays in column 0 and only the 17th item
    // opens column 1. In the fourth there are 33 items, so the columns hold 16, 16 and 1, and the
    // separator takes up none of the 16 places.
    const Case cases[] = {
        {"", ""},
        {std::string(16, 'i'), std::string(16, '0')},
        {std::string(16, 'i') + "-i", std::string(17, '0') + "1"},
        {"i-" + std::string(32, 'i'), "00" + std::string(15, '0') + std::string(16, '1') + "2"},
        {"-i", "00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        std::vector<MixerPopupItem> items;
        for (const char k : c.items) items.push_back({"x", 0, false, true, k == '-'});
        std::vector<int> expected;
        for (const char d : c.columns) expected.push_back(d - '0');
        EXPECT_EQ(PopupItemColumns(items), expected);
    }
}

// A track can only send to Master or to a higher-numbered track of its own group. Song track 13
// therefore gets Master, a separator, 14 and 15, and drum track 35 gets 36 to 39. Drum labels
// count from 0 at track 32, which makes track 37 "Drums 5".
TEST_F(MixerRefreshTest, OutputPopupAndLabels) {
    SetLanguage();
    std::vector<MixerPopupItem> items = OutputPopupItems(15, true);
    ASSERT_EQ(items.size(), 1u) << "the last song track offers only Master";
    EXPECT_EQ(items[0].text, "Master");
    EXPECT_TRUE(items[0].checked);
    TrackSettings[35].Output = 37;
    items = OutputPopupItems(35, true);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_TRUE(items[1].separator);
    EXPECT_EQ(items[2].text, "Drums 4");
    EXPECT_EQ(items[5].text, "Drums 7");
    EXPECT_EQ(items[3].value, 37);
    EXPECT_TRUE(items[3].checked);
    EXPECT_FALSE(items[0].checked);
    items = OutputPopupItems(13, true);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[2].text, std::string(Msg[35]) + "14");
    EXPECT_EQ(OutputLabel(33, false), "Batterie 1");
}

} // namespace
} // namespace qv2
