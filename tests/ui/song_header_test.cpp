// The song header and order list: tempo and hint in both modes, edits read through their rules, a new
// pattern, clicks in the order list, Ins and Del, a tempo notice, following the player, and the order list's
// pixels.
#include <gtest/gtest.h>

#include <QApplication>

#include "core/config_state.h"
#include "core/order_list.h"
#include "core/play_state.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/tempo.h"
#include "ui/main/drawing/display_palette.h"
#include "ui/main/glyphs/font_loader.h"
#include "ui/main/glyphs/pattern_fonts.h"
#include "ui/main/header/header_rules.h"
#include "ui/main/header/song_header.h"

namespace qv2 {
namespace {

class SongHeaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadPatternFonts();
        SelectFont(0);
        RebuildDisplayPalette(QApplication::palette());
        header_ = std::make_unique<SongHeader>(area_, page_, panel_);
        header_->links().patternSelected = [this](int p) { shownPattern_ = p; };
        header_->ModuleChanged(false, 125, BpmHintText(ExactSongBpm()));
    }
    void TearDown() override { header_.reset(); }
    void type(NumberField& f, const char* text) { f.edit->setText(QString::fromLatin1(text)); }

    QWidget area_, page_, panel_;
    std::unique_ptr<SongHeader> header_;
    int shownPattern_ = -1;
};

TEST(HeaderRules, HexEditsReadDollarZeroPlusTheText) {
    EXPECT_EQ(ReadHexEdit("", 1), 0); // "$0" is 0, not the default
    EXPECT_EQ(ReadHexEdit("zz", 1), 1);
    EXPECT_EQ(ReadHexEdit("40", 0), 64);
    EXPECT_EQ(ReadHexEdit("fF", 0), 255);
    EXPECT_EQ(ReadHexEdit("-1", 7), 7);
    EXPECT_EQ(ReadHexEdit("123456789", 7), 7); // beyond 32 bits
    EXPECT_EQ(ReadDecimalEdit("12", 0), 12);
    EXPECT_EQ(ReadDecimalEdit("1a", 5), 5);
    EXPECT_EQ(PatternLengthText(64, true), "40");
    EXPECT_EQ(PatternLengthText(64, false), "64");
}

TEST(HeaderRules, ClicksAndAcceleration) {
    EXPECT_EQ(OrderClickPosition(OrderSide::Above, 5, 1, 10), 0); // never before position 0
    EXPECT_EQ(OrderClickPosition(OrderSide::Above, 13, 5, 10), 4);
    EXPECT_EQ(OrderClickPosition(OrderSide::Above, 12, 5, 10), 3);
    EXPECT_EQ(OrderClickPosition(OrderSide::Below, 10, 5, 10), 6);
    EXPECT_EQ(OrderClickPosition(OrderSide::Below, 11, 5, 10), 7);
    EXPECT_EQ(OrderClickPosition(OrderSide::Below, 20, 8, 10), 9); // never past the song
    EXPECT_EQ(UpDownStep(0), 1);
    EXPECT_EQ(UpDownStep(1.9), 1);
    EXPECT_EQ(UpDownStep(2.5), 4);
    EXPECT_EQ(UpDownStep(10), 16);
}

TEST_F(SongHeaderTest, TempoAndHintInBothModes) {
    type(header_->speedField(), "6");
    type(header_->lpbField(), "4");
    type(header_->bpmField(), "125");
    EXPECT_EQ(SamplesPerTick44k, 882u);
    EXPECT_EQ(header_->bpmField().edit->toolTip(), "125.0000 BPM");
    type(header_->speedField(), "3");
    EXPECT_EQ(SamplesPerTick44k, 1764u); // native: the speed changes the tick

    ModuleMode = 1;
    header_->ApplyModuleMode(true);
    type(header_->bpmField(), "100");
    type(header_->bpmField(), "125");
    EXPECT_EQ(SamplesPerTick44k, 882u); // round(110250 / 125), the speed left aside
    type(header_->speedField(), "9");
    type(header_->lpbField(), "7");
    EXPECT_EQ(SamplesPerTick44k, 882u); // XM: speed and rows per beat leave the tick alone
    EXPECT_EQ(Speed, 9);
    type(header_->bpmField(), "999"); // the up-down keeps the range
    EXPECT_EQ(BPM, 500);
}

// A refused or clamped number does not stay on screen: once the edit ends it shows what the song holds.
TEST_F(SongHeaderTest, AnEndedEditShowsTheValueStored) {
    const struct {
        NumberField& field;
        const char* typed;
        const char* shown;
    } cases[] = {
        {header_->speedField(), "999", "31"},   {header_->bpmField(), "abc", "125"},
        {header_->lpbField(), "999", "32"},     {header_->songLengthField(), "zz", "01"},
        {header_->restartField(), "999", "00"}, {header_->addStepField(), "99", "32"},
    };
    for (const auto& c : cases) {
        c.field.edit->setFocus();
        type(c.field, c.typed);
        emit c.field.edit->editingFinished();
        EXPECT_EQ(c.field.edit->text().toStdString(), c.shown) << c.typed;
    }
}

TEST_F(SongHeaderTest, SelectingAMissingPatternCreatesIt) {
    ASSERT_EQ(PatternData[5], nullptr);
    type(header_->patternField(), "05");
    EXPECT_EQ(CurPattern, 5);
    EXPECT_NE(PatternData[5], nullptr);
    EXPECT_EQ(PatternRows[5], 64);
    EXPECT_EQ(NumPatterns, 6);
    EXPECT_EQ(header_->lengthField().edit->text(), "64");
    EXPECT_EQ(shownPattern_, 5);
    // With the follow switch on, the player's pattern follows.
    EXPECT_EQ(PlayPattern, 5);
}

// A pattern chosen elsewhere (the file browser, a pattern command) or its length changed there: the header
// shows it as when it is typed in the pattern edit.
TEST_F(SongHeaderTest, APatternSelectedElsewhereIsShownAndFollowed) {
    ASSERT_TRUE(EnsurePatternBlock(7));
    SetPatternLength(7, 32);
    CurPattern = 7;
    header_->PatternSelected();
    EXPECT_EQ(header_->patternField().edit->text(), "07");
    EXPECT_EQ(header_->lengthField().edit->text(), "32");
    EXPECT_EQ(shownPattern_, 7);
    EXPECT_EQ(PlayPattern, 7);
    SetPatternLength(7, 48);
    header_->PatternSelected();
    EXPECT_EQ(header_->lengthField().edit->text(), "48");
    EXPECT_EQ(PatternRows[7], 48);
}

TEST_F(SongHeaderTest, PatternLengthIsClampedAndReadInTheDisplayBase) {
    type(header_->lengthField(), "0");
    EXPECT_EQ(PatternRows[0], 1);
    type(header_->lengthField(), "300");
    EXPECT_EQ(PatternRows[0], 256);
    Display[DispHexadecimal] = 1;
    type(header_->lengthField(), "40");
    EXPECT_EQ(PatternRows[0], 64);
}

TEST_F(SongHeaderTest, SongLengthRestartInsertAndDelete) {
    type(header_->songLengthField(), "0A");
    EXPECT_EQ(SongLength, 10);
    EXPECT_EQ(header_->positionBar().maximum(), 9);
    type(header_->restartField(), "05");
    EXPECT_EQ(RestartPosition, 5);
    type(header_->songLengthField(), "");
    EXPECT_EQ(SongLength, 1); // "" reads 0, which becomes 1
    EXPECT_EQ(RestartPosition, 0);
    EXPECT_EQ(header_->restartField().edit->text(), "00");

    type(header_->songLengthField(), "0A");
    type(header_->restartField(), "05");
    header_->positionBar().setValue(3);
    header_->insertButton().click();
    EXPECT_EQ(SongLength, 11);
    EXPECT_EQ(RestartPosition, 6);
    EXPECT_EQ(header_->songLengthField().edit->text(), "0B");
    EXPECT_EQ(header_->restartField().edit->text(), "06");
    header_->positionBar().setValue(10);
    header_->deleteButton().click();
    EXPECT_EQ(SongLength, 10);
    EXPECT_EQ(CurPosition, 9);
    EXPECT_EQ(header_->positionBar().value(), 9);
}

TEST_F(SongHeaderTest, ClickAbovePositionOneGoesToZero) {
    type(header_->songLengthField(), "04");
    header_->positionBar().setValue(1);
    header_->OrderBoxPressed(0, 5); // upper half of the top box
    EXPECT_EQ(CurPosition, 0);
    header_->OrderBoxPressed(5, 12); // lower part of the bottom box: forward 2
    EXPECT_EQ(CurPosition, 2);
    header_->OrderBoxPressed(4, 3);
    EXPECT_EQ(CurPosition, 3);
    header_->OrderBoxPressed(4, 3); // not past the last position
    EXPECT_EQ(CurPosition, 3);
}

TEST_F(SongHeaderTest, OrderEntryUpDownSetsTheEntryAndSelectsThePattern) {
    header_->orderUpDown().step(+1);
    EXPECT_EQ(OrderList[0], 1);
    EXPECT_EQ(CurPattern, 1);
    EXPECT_NE(PatternData[1], nullptr);
    EXPECT_FALSE(header_->drumOrderUpDown().isEnabled()); // drums off
}

TEST_F(SongHeaderTest, ATempoNoticeShowsTheNewBpmWithoutRecomputingTheTick) {
    PlayState = PlaySong;
    SamplesPerTick44k = 1000; // a tempo command set it
    header_->TempoChanged();
    EXPECT_EQ(SamplesPerTick44k, 1000u);
    EXPECT_EQ(BPM, 110); // round(2646000 / 6 / 4 / 1000)
    EXPECT_EQ(header_->bpmField().edit->text(), "110");
    EXPECT_EQ(header_->bpmField().edit->toolTip(), "110.2500 BPM");
    // Far outside the control's range: BPM keeps it, the control shows it clamped.
    SamplesPerTick44k = 100;
    header_->TempoChanged();
    EXPECT_EQ(BPM, 1102); // 1102.5, halves to even
    EXPECT_EQ(header_->bpmField().edit->text(), "500");
    EXPECT_EQ(SamplesPerTick44k, 100u);
    // Stopped: nothing.
    PlayState = PlayStopped;
    SamplesPerTick44k = 2000;
    header_->TempoChanged();
    EXPECT_EQ(BPM, 1102);
}

TEST_F(SongHeaderTest, FollowingThePlayerDoesNotMoveItBack) {
    type(header_->songLengthField(), "08");
    OrderList[3] = 2;
    PlayPosition = 3;
    PlayPattern = 2;
    PlayRow = 17;
    FramesPlayed = 1234;
    header_->FollowPlayPosition();
    EXPECT_EQ(CurPosition, 3);
    EXPECT_EQ(CurPattern, 2);
    EXPECT_EQ(header_->positionBar().value(), 3);
    EXPECT_EQ(PlayRow, 17);
    EXPECT_EQ(FramesPlayed, 1234u);
    EXPECT_EQ(FollowGuard, 0);
    // Selecting a position by hand moves the player there.
    header_->positionBar().setValue(5);
    EXPECT_EQ(PlayPosition, 5);
    EXPECT_EQ(PlayRow, 0);
}

TEST_F(SongHeaderTest, TheOrderListShowsPositionsAndHighlightsThePlayedOne) {
    type(header_->songLengthField(), "03");
    OrderList[1] = 0x2A;
    header_->positionBar().setValue(1);
    PlayPosition = 2;
    header_->DrawOrderList(false);
    // The current row: position 01 unhighlighted, pattern 2A; below: 02 highlighted ($08 on its pixels).
    auto maxPixel = [](const QImage& im, int x, int y) {
        int m = 0;
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 16; ++c) m = std::max(m, im.pixelIndex(x + c, y + r));
        return m;
    };
    EXPECT_LT(maxPixel(header_->box(2).image(), 4, 2), 8);
    EXPECT_GE(maxPixel(header_->box(4).image(), 4, 2), 8);
    EXPECT_GT(maxPixel(header_->box(3).image(), 4, 2), 0);
    // Outside the song: blank (position -1 above, position 3 below).
    EXPECT_EQ(maxPixel(header_->box(0).image(), 4, 2), 0);
    EXPECT_EQ(maxPixel(header_->box(5).image(), 4, 14), 0);
}

TEST_F(SongHeaderTest, FollowPositionSwitchAndLoopRange) {
    bool shown = true;
    header_->links().followPositionShown = [&](bool on) { shown = on; };
    header_->followPositionBox().click();
    EXPECT_EQ(FollowPosition, 0);
    EXPECT_FALSE(shown);
    header_->SetFollowPosition(true);
    EXPECT_TRUE(header_->followPositionBox().isChecked());
    type(header_->songLengthField(), "08");
    header_->positionBar().setValue(4);
    header_->LoopStart();
    header_->positionBar().setValue(2);
    header_->LoopEnd();
    EXPECT_EQ(LoopStartPosition, 2);
    EXPECT_EQ(LoopEndPosition, 2);
}

TEST_F(SongHeaderTest, TitleIsStoredAsWindows1252) {
    header_->titleEdit().setText(QString::fromUtf8("Caf\xC3\xA9 \xE6\x97\xA5"));
    EXPECT_EQ(ModuleTitle.view(), "Caf\xE9 ?");
}

} // namespace
} // namespace qv2
