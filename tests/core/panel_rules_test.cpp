// The value rules of the instrument and sample pages.
#include <gtest/gtest.h>

#include <clocale>

#include "core/config_state.h"
#include "core/panel_rules.h"
#include "core/song_state.h"
#include "support/song_fixture.h"

namespace qv2 {
namespace {

using test::SongTest;

// Instruments count from 1 and the table from 0. The helper only sets flags and clears none, so
// calls add up.
void useInstruments(std::initializer_list<int> list) {
    for (int i : list) InstrumentUsed[i - 1] = 1;
}

// The new number is compared with the current one to find the direction, and the search goes on
// that way until it meets a used instrument. From 5, typing 7 passes 8 and stops at 9, while
// typing 3 passes 2 and stops at 1. Past either end the number wraps, at 255 in native mode and at
// 128 in XM mode.
TEST_F(SongTest, InstrumentSteppingMovesOnlyToUsedInstruments) {
    useInstruments({1, 5, 9});
    struct Case {
        int n, current;
        bool xm;
        int shown;
    } cases[] = {
        {6, 5, false, 9},     // up arrow from 5
        {10, 9, false, 1},    // up from 9 wraps
        {7, 5, false, 9},     // typed 7 at 5
        {3, 5, false, 1},     // typed 3 at 5: moving down
        {4, 5, false, 1},     // down arrow from 5
        {0, 1, false, 9},     // down from 1 wraps to Max, then down to 9
        {256, 255, false, 1}, // Max + 1 wraps to 1
        {129, 9, true, 1},    // XM Max + 1
        {0x90, 9, true, 1},   // above Max in XM mode counts as 128, then wraps to 1
        {5, 5, false, 5},     // retyped
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepInstrument(c.n, c.current, c.xm), c.shown) << c.n << " at " << c.current;
    // With no used instrument there is nothing to stop the search, so the result is instrument 1.
    InstrumentUsed[0] = InstrumentUsed[4] = InstrumentUsed[8] = 0;
    EXPECT_EQ(StepInstrument(7, 5, false), 1) << "none used";
}

// With 1..128 used, XM mode has no instrument left and 0 says so, while native mode goes on to
// 129.
TEST_F(SongTest, FirstUnusedInstrumentStopsAtTheModesMaximum) {
    for (int i = 1; i <= 128; ++i) InstrumentUsed[i - 1] = 1;
    EXPECT_EQ(FirstUnusedInstrument(true), 0);
    EXPECT_EQ(FirstUnusedInstrument(false), 129);
    Language = 1;
    EXPECT_EQ(NewInstrumentName(), "New instrument");
    Language = 0;
    EXPECT_EQ(NewInstrumentName(), "Nouvel instrument");
}

// Empty text counts as 0, but text that is not hexadecimal gives no value. One slider position is
// 256 units of bank volume, so 64 is 0x4000 and the way back shows "40".
TEST(PanelRules, HexEditsAndVolume) {
    EXPECT_EQ(ReadHexEdit("1f"), 31);
    EXPECT_EQ(ReadHexEdit(""), 0);
    EXPECT_EQ(ReadHexEdit("zz"), std::nullopt);
    EXPECT_EQ(BankVolumeOfPosition(64), 0x4000);
    EXPECT_EQ(HexByte(PositionOfBankVolume(0x4000)), "40");
    EXPECT_EQ(HexByte(128), "80");
}

// Reading ignores case and accepts more spellings than are written. -128 is kept for "P", so the
// left side ends at L127.
TEST(PanelRules, NativePanningTextsBothWays) {
    const struct {
        const char* text;
        std::optional<s8> value;
    } reads[] = {{"l20", -20},
                 {"R127", 127},
                 {"mid", 0},
                 {"0", 0},
                 {"P", -128},
                 {"X5", std::nullopt},
                 {"L200", std::nullopt},
                 {"", std::nullopt},
                 {"00", std::nullopt}};
    for (const auto& r : reads) EXPECT_EQ(ReadNativePanning(r.text), r.value) << r.text;
    EXPECT_EQ(NativePanningText(0), "MID");
    EXPECT_EQ(NativePanningText(-20), "L20");
    EXPECT_EQ(NativePanningText(127), "R127");
    EXPECT_EQ(NativePanningText(-128), "P");
}

// XM panning is 0..255 with the centre at 128, which leaves 128 steps to the left and 127 to the
// right. That is why L128 reads as 0 while R128, which would be 256, is refused. "P" has no XM
// counterpart.
TEST(PanelRules, XMPanningAndFineTuneTexts) {
    EXPECT_EQ(XMPanningText(128), "MID");
    EXPECT_EQ(XMPanningText(0), "L128");
    EXPECT_EQ(XMPanningText(255), "R127");
    EXPECT_EQ(ReadXMPanning("L128"), 0);
    EXPECT_EQ(ReadXMPanning("l129"), std::nullopt);
    EXPECT_EQ(ReadXMPanning("R127"), 255);
    EXPECT_EQ(ReadXMPanning("R128"), std::nullopt);
    EXPECT_EQ(ReadXMPanning("MIDDLE"), 128);
    EXPECT_EQ(ReadXMPanning("P"), std::nullopt);
    EXPECT_EQ(FineTuneText(0), "+0");
    EXPECT_EQ(FineTuneText(-5), "-5");
    EXPECT_EQ(ReadFineTune("+12"), 12);
    // 300 kept in a signed byte would wrap to 44.
    EXPECT_EQ(ReadFineTune("300"), 127) << "clamped, not wrapped";
    EXPECT_EQ(ReadFineTune("-300"), -128);
    EXPECT_EQ(ReadFineTune("1x"), std::nullopt);
    EXPECT_EQ(ReadFineTune("-"), std::nullopt);
}

// A note is octave * 12 plus its place in the octave from 1, so C-4 is 49 and B-7 is 96. Steps
// stop at 1 and 96 and do not wrap. Base note and relative note mirror each other around 49: 49 -
// (-3) = 52.
TEST_F(SongTest, NoteNamesAndSteps) {
    EXPECT_EQ(NoteOfName("c-4"), 49);
    EXPECT_EQ(NoteOfName("B-7"), 96);
    EXPECT_EQ(NoteOfName("C-8"), std::nullopt) << "above note 96";
    EXPECT_EQ(NoteOfName("H-4"), std::nullopt);
    EXPECT_EQ(StepNote(90, 12), 96);
    EXPECT_EQ(StepNote(5, -12), 1);
    EXPECT_EQ(BaseNoteOfRelative(-3), 52);
    EXPECT_EQ(RelativeOfBaseNote(52), -3);
}

TEST(PanelRules, BeatsAndTempo) {
    // Fixes the C library's decimal point, so the texts do not depend on the locale.
    std::setlocale(LC_ALL, "C");
    // 88200 frames over 4 beats are 22050 frames per beat, and at 44100 frames per second that is
    // 44100 * 60 / 22050 = 120 beats per minute.
    const auto length = BeatLengthForBeats(88200, ReadDecimal("4", '.'));
    ASSERT_EQ(length, 22050);
    EXPECT_EQ(FourDecimals(SampleBpm(44100, *length), '.'), "120.0000");
    EXPECT_EQ(FourDecimals(SampleBeats(88200, *length), ','), "4,0000");
    EXPECT_EQ(FourDecimals(1234.5678, '.'), "1234.5680") << "seven significant digits";
    // The second separator is skipped and its digits carry on the fraction.
    EXPECT_EQ(ReadDecimal("1.5.7", '.'), 1.57);
    EXPECT_EQ(ReadDecimal("x", '.'), 0.0);
    EXPECT_EQ(BeatLengthForBeats(88200, 0.0), std::nullopt) << "0 changes nothing";
    EXPECT_EQ(BeatLengthForBpm(44100, 0.0), std::nullopt);
    // A beat length is limited to 16 bits, so one that is too large becomes 65535.
    EXPECT_EQ(BeatLengthForBpm(44100, 1.0), 65535) << "2,646,000 frames do not fit";
    EXPECT_EQ(BeatLengthForBeats(1, 1000.0), 1) << "0 becomes 1";
}

// Instrument 0 means that none was given. The samples then go to consecutive numbers whatever they
// hold; with an instrument, numbers that already have data are passed over.
TEST_F(SongTest, SampleLoadTargetsAndTheAutomaticInstrument) {
    s8 block[64] = {};
    SampleData[11].store(block);
    EXPECT_EQ(SampleLoadTargets(10, 3, 0), (std::vector<int>{10, 11, 12})) << "the menu replaces";
    EXPECT_EQ(SampleLoadTargets(10, 3, 4), (std::vector<int>{10, 12, 13})) << "an instrument skips data";
    EXPECT_EQ(SampleLoadTargets(254, 3, 0), (std::vector<int>{254, 255})) << "never past 255";
    // The block lives on this test's stack, so the global table must let go of it before the test
    // ends.
    SampleData[11].store(nullptr);

    Options[OptAutoInstrument] = 1;
    EXPECT_TRUE(WantsAutomaticInstrument(0, 7));
    EXPECT_FALSE(WantsAutomaticInstrument(3, 7)) << "an instrument was given";
    // The used flag, the slot count and the slot together make instrument 2 a player of sample 7.
    useInstruments({2});
    Instruments[2].SlotCount = 1;
    InstrumentSlots[2][0].Sample = 7;
    EXPECT_FALSE(WantsAutomaticInstrument(0, 7)) << "instrument 2 plays sample 7";
    EXPECT_TRUE(WantsAutomaticInstrument(0, 8));
    Options[OptAutoInstrument] = 0;
    EXPECT_FALSE(WantsAutomaticInstrument(0, 8));
}

// The rate is halved until it fits 16 bits, and each halving adds 12 to the note. 192000 takes
// two, so -2 becomes 22. 4000000000 takes sixteen and ends at 61035, where the note would pass its
// limit and stops at 95.
TEST(PanelRules, XMRatesAreHalvedWithTheNoteRaised) {
    const struct {
        u32 rate;
        s8 note;
        u16 rateOut;
        s8 noteOut;
    } cases[] = {{44100, 0, 44100, 0},
                 {65535, 3, 65535, 3},
                 {96000, 0, 48000, 12},
                 {192000, -2, 48000, 22},
                 {4000000000u, 90, 61035, 95}};
    for (const auto& c : cases) {
        // A copy, because FitXMRate changes the note through its argument.
        s8 note = c.note;
        EXPECT_EQ(FitXMRate(c.rate, note), c.rateOut) << c.rate;
        EXPECT_EQ(note, c.noteOut) << c.rate;
    }
}

// A function with flag 0 accepts mono and stereo alike; the other two flags each shut out one
// channel count.
TEST(PanelRules, SampleFunctionsByChannels) {
    EXPECT_TRUE(SampleFunctionEnabled(0, 1));
    EXPECT_TRUE(SampleFunctionEnabled(0, 2));
    EXPECT_TRUE(SampleFunctionEnabled(SampleFunctionNeedsMono, 1));
    EXPECT_FALSE(SampleFunctionEnabled(SampleFunctionNeedsMono, 2));
    EXPECT_FALSE(SampleFunctionEnabled(SampleFunctionNeedsStereo, 1));
    EXPECT_TRUE(SampleFunctionEnabled(SampleFunctionNeedsStereo, 2));
}

} // namespace
} // namespace qv2
