// Commands that move the song: tempo and speed (from the unrounded quotient), pattern break, position jump,
// the song-wide pattern loop, pattern delay and extra row ticks, in every command set that has them.
#include <gtest/gtest.h>

#include <functional>

#include "core/export_settings.h"
#include "core/song_walk.h"
#include "core/tempo.h"
#include "effects_fixture.h"
#include "engine/play_advance.h"

namespace qv2 {
namespace {

using test::EffectsTest;
using TP = test::TickPos;

struct TempoCase {
    const char* name;
    std::function<void()> run;
    u32 rate;
    u16 speed, lpb, bpm;
    u32 tick44k, tick;
};

TEST_F(EffectsTest, TempoCommandsTakeTheTickFromTheUnroundedQuotient) {
    const TempoCase cases[] = {
        {"native $7AA6", [] { RunNative(0x0F, 0x7AA6, 0); }, 44100, 6, 10, 122, 361, 361},
        {"native $7A06 keeps LPB", [] { RunNative(0x0F, 0x7A06, 0); }, 44100, 6, 4, 122, 904, 904},
        {"native BPM below 16 kept", [] { RunNative(0x0F, 0x0A06, 0); }, 44100, 6, 4, 125, 882, 882},
        {"native at 48000", [] { RunNative(0x0F, 0x7AA6, 0); }, 48000, 6, 10, 122, 361, 393},
        {"FT F7D", [] { RunFT(15, 0x7D, 0); }, 44100, 3, 4, 125, 882, 882},
        {"FT F06 speed only", [] { RunFT(15, 0x06, 0); }, 44100, 6, 4, 125, 1000, 1000},
        {"FT F22 rounds once", [] { RunFT(15, 0x22, 0); }, 48000, 3, 4, 125, 3243, 3529},
        {"FT F7D not after tick 0", [] { RunFT(15, 0x7D, 1); }, 44100, 3, 4, 125, 1000, 1000},
        {"IT A21 nothing", [] { RunNative(0x10, ITParam('A', 0x21), 0); }, 44100, 3, 4, 125, 1000, 1000},
        {"IT A20 speed 32", [] { RunNative(0x10, ITParam('A', 0x20), 0); }, 44100, 32, 4, 125, 1000, 1000},
        {"IT T22", [] { RunNative(0x10, ITParam('T', 0x22), 0); }, 48000, 3, 4, 125, 3243, 3529},
        {"IT T1F nothing", [] { RunNative(0x10, ITParam('T', 0x1F), 0); }, 44100, 3, 4, 125, 1000, 1000},
    };
    for (const TempoCase& c : cases) {
        MixFreq = c.rate;
        Speed.store(3);
        LPB.store(4);
        BPM.store(125);
        SamplesPerTick44k.store(1000);
        SamplesPerTick.store(1000);
        c.run();
        EXPECT_EQ(Speed.load(), c.speed) << c.name;
        EXPECT_EQ(LPB.load(), c.lpb) << c.name;
        EXPECT_EQ(BPM.load(), c.bpm) << c.name;
        EXPECT_EQ(SamplesPerTick44k.load(), c.tick44k) << c.name;
        EXPECT_EQ(SamplesPerTick.load(), c.tick) << c.name;
    }
    MixFreq = 44100;
}

TEST_F(EffectsTest, TempoNoticeWaitsOnceUntilTheWindowTookIt) {
    RunFT(15, 0x7D, 0);
    RunFT(15, 0x06, 0);
    RunNative(0x10, ITParam('A', 0), 0); // A00 changes nothing but tells the window too
    auto notices = DrainNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, NoticeKind::TempoChanged);
    RunFT(15, 0x00, 0);
    EXPECT_EQ(DrainNotices().size(), 1u);
}

TEST_F(EffectsTest, BeatSyncedVoicesFollowTheTempo) {
    MakeLoopedSample(3, 100, 1000);
    SampleHeaders[3].Flags = SmpBeatSync;
    SampleHeaders[3].BeatLength = 21168;
    MakeInstrument(1, 3);
    RenderTrack = 0;
    const u8 cell[7] = {49, 1, 0, 0, 0, 0, 0};
    TriggerNote(Voice(0), cell);
    RunNative(0x0F, 0x7D46, 0); // speed 6, LPB 4, BPM 125: 882 frames a tick, a beat of 21168 frames
    EXPECT_DOUBLE_EQ(val(Voice(0).BaseStep), 1.0);
    RunNative(0x0F, 0xFA46, 0); // BPM 250: twice as fast
    EXPECT_DOUBLE_EQ(val(Voice(0).NoteStep), 2.0);
    EXPECT_EQ(Voice(0).StepInt, 2);
}

class FlowTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        OpenOutput(100);
        SetTick(100, 1);
        for (int p = 0; p < 4; ++p) {
            PatternRows[p] = 20;
            Cell(p, 0, 0);
            OrderList[p] = static_cast<u8>(p);
        }
        SongLength = 4;
    }
    // (position, row) of each of `ticks` ticks.
    std::vector<std::pair<int, int>> rows(int ticks) {
        std::vector<std::pair<int, int>> r;
        for (const TP& t : TraceTicks(ticks)) r.emplace_back(t.position, t.row);
        return r;
    }
    using Rows = std::vector<std::pair<int, int>>;
};

TEST_F(FlowTest, BreaksLandOnTheirRowOfTheNextPosition) {
    struct Case {
        const char* name;
        std::function<void()> put;
        int row;
    };
    const Case cases[] = {
        {"FT D12", [] { FT(0, 1, 0, 13, 0x12); }, 12},
        {"IT C15 decimal", [] { IT(0, 1, 0, 'C', 0x15); }, 15},
        {"FT D00", [] { FT(0, 1, 0, 13, 0x00); }, 0},
        {"two breaks on the row", [] { FT(0, 1, 0, 13, 0x12), IT(0, 1, 1, 'C', 0x03); }, 3},
        {"a break after a break to row 0", [] { FT(0, 1, 0, 13, 0x12), FT(0, 1, 1, 13, 0x00); }, 0},
    };
    for (const Case& c : cases) {
        StopPlay();
        Cell(0, 1, 0) = {};
        Cell(0, 1, 1) = {};
        c.put();
        Play(PlaySong);
        EXPECT_EQ(rows(4), (Rows{{0, 0}, {0, 1}, {1, c.row}, {1, c.row + 1}})) << c.name;
    }
}

TEST_F(FlowTest, BreakOnTheLastPositionPlaysTheEntryAfterTheSongThenWraps) {
    SongLength = 2;
    OrderList[2] = 3;
    PatternRows[3] = 2;
    FT(1, 0, 0, 13, 0x01);
    CurPosition = 1;
    CurPattern = 1;
    StartPlay(PlaySong);
    EXPECT_EQ(rows(3), (Rows{{1, 0}, {2, 1}, {0, 0}}));
}

TEST_F(FlowTest, BreakOnPosition255StaysInTheOrderList) {
    SongLength = 256;
    RestartPosition = 7;
    OrderList[255] = 1;
    OrderList[7] = 2;
    FT(1, 0, 0, 13, 0x03);
    CurPosition = 255;
    CurPattern = 1;
    StartPlay(PlaySong);
    EXPECT_EQ(rows(3), (Rows{{255, 0}, {7, 3}, {7, 4}}));
    EXPECT_EQ(PlayPattern.load(), 2);
}

TEST_F(FlowTest, PatternLoopStateKeepsItsPatternThroughBreaksAndJumps) {
    FT(0, 1, 0, 13, 0x05);
    FT(0, 7, 0, 11, 0x02);
    Play(PlayPatternLoop);
    EXPECT_EQ(rows(8), (Rows{{0, 0}, {0, 1}, {0, 5}, {0, 6}, {0, 7}, {0, 0}, {0, 1}, {0, 5}}));
    EXPECT_EQ(PlayPattern.load(), 0);
}

TEST_F(FlowTest, PositionJumpsAndTheExportThatAlwaysEnds) {
    FT(1, 1, 0, 11, 0x00); // B00 on position 1: back to the start
    FT(2, 1, 0, 11, 0x02); // B02 on position 2: to itself
    PatternRows[0] = PatternRows[1] = PatternRows[2] = 2;
    Play(PlaySong);
    EXPECT_EQ(rows(6), (Rows{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 0}, {0, 1}}));
    StopPlay();
    ExportSettings.FromPosition = 0;
    ExportSettings.ToPosition = 3;
    Play(PlayExport);
    EXPECT_EQ(rows(8), (Rows{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}}));
}

// A jump after a break on the same row: the jump wins and lands on row 0, in an export too, where the
// break has already moved the position to the jump's target.
TEST_F(FlowTest, AJumpAfterABreakOnTheRowLandsOnRowZero) {
    FT(0, 1, 0, 13, 0x08); // D08
    FT(0, 1, 1, 11, 0x01); // B01
    ExportSettings.FromPosition = 0;
    ExportSettings.ToPosition = 3;
    for (const u8 state : {PlaySong, PlayExport}) {
        StopPlay();
        Play(state);
        EXPECT_EQ(rows(4), (Rows{{0, 0}, {0, 1}, {1, 0}, {1, 1}})) << int{state};
    }
}

TEST_F(FlowTest, ExportEndsAfterTheWholeRowOfAJumpPastItsRange) {
    SetTick(100, 3);
    PatternRows[0] = 2;
    FT(0, 0, 0, 11, 0x03); // B03 on the first row of the last position exported
    MakeLoopedSample(0, 8000);
    MakeInstrument(1, 0);
    Note(0, 0, 1, 49, 1);
    ExportSettings.FromPosition = 0;
    ExportSettings.ToPosition = 0;
    Play(PlayExport);
    const std::vector<s16> out = Render16(500, 64);
    EXPECT_NE(out[2 * 299], 0); // the row's three ticks
    EXPECT_EQ(out[2 * 300], 0);
    EXPECT_EQ(FramesPlayed.load(), 300u);
}

TEST_F(FlowTest, PatternLoopPlaysItsRowsCountPlusOneTimes) {
    for (const bool impulse : {false, true}) {
        StopPlay();
        SetTick(100, 2);
        if (impulse) {
            IT(0, 4, 0, 'S', 0xB0);
            IT(0, 7, 0, 'S', 0xB2);
        } else {
            FT(0, 4, 0, 14, 0x60);
            FT(0, 7, 0, 14, 0x62);
        }
        Play(PlaySong);
        std::vector<int> played;
        for (const TP& t : TraceTicks(2 * 18))
            if (t.tick == 0) played.push_back(t.row);
        EXPECT_EQ(played, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7, 8, 9}))
            << impulse;
        EXPECT_EQ(PatternLoopActive.load(), 0);
    }
}

// The loop commands of two tracks re-arm the one song-wide loop for each other: played, the song repeats
// rows 6..10 for ever; an export ends the loop at the first jump that repeats one taken before, and the
// song-time walk gives the frames the render played.
TEST_F(FlowTest, AnExportEndsALoopThatTracksReArmForEver) {
    PatternRows[0] = 12;
    SongLength = 1;
    FT(0, 2, 0, 14, 0x60);
    FT(0, 6, 0, 14, 0x61);
    FT(0, 6, 1, 14, 0x60);
    FT(0, 10, 1, 14, 0x62);
    Play(PlaySong);
    for (const TP& t : TraceTicks(200)) ASSERT_LT(t.row, 11);
    StopPlay();
    ExportSettings.FromPosition = 0;
    ExportSettings.ToPosition = 0;
    Play(PlayExport);
    Render16(20000, 64);
    // Rows 0..6, 2..6, 7..10, 6, 6, 7..10 and 11: the second jump from row 10 would repeat the first.
    const u32 frames = FramesPlayed.load();
    EXPECT_EQ(frames, 2300u);
    StartTempo = {1, 4, 125, 100}; // the song's own tempo: a row of one tick of 100 frames, as set above
    SongTimeTo(0, 1);
    EXPECT_EQ(PositionLengths[0], frames);
}

TEST_F(FlowTest, PatternDelayRepeatsTheRowAsItBeganAndABreakInItLandsOnce) {
    SetTick(100, 2);
    FT(0, 1, 0, 14, 0xE2);       // EE2: three passes
    IT(0, 1, 1, 'C', 0x03);      // and a break on the same row
    IT(1, 3, 0, 'S', 0xE1);      // SE1 on the target row: two passes
    Cell(0, 1, 2).Volume = 0xA1; // lowers the volume by 512 at every tick of the row's passes
    Cell(1, 2, 2).Volume = 0xB1; // the row the break has set up: not played by the repeats
    Play(PlaySong);
    Voice(2).Volume = 0x4000;
    Rows played;
    for (const TP& t : TraceTicks(2 * 7))
        if (t.tick == 0) played.emplace_back(t.position, t.row);
    // The repeats show the position the break has already set; they play the row as it began.
    EXPECT_EQ(played, (Rows{{0, 0}, {0, 1}, {1, 2}, {1, 2}, {1, 3}, {1, 3}, {1, 4}}));
    EXPECT_EQ(Voice(2).Volume, 0x4000u - 6 * 512);
}

TEST_F(FlowTest, ExtraTicksLengthenTheRowOnce) {
    SetTick(100, 2);
    IT(0, 0, 0, 'S', 0x63);
    IT(0, 0, 1, 'S', 0x61); // a second S6x on the row adds to the first
    Play(PlaySong);
    const std::vector<TP> t = TraceTicks(8);
    EXPECT_EQ(t,
              (std::vector<TP>{
                  {0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}, {0, 0, 5}, {0, 1, 0}, {0, 1, 1}}));
}

// At speed 1 a pattern delay is set on the row's first tick, which is its last: an extension from a later
// track still lengthens the row, and every pass of the delay, whichever track comes first.
TEST_F(FlowTest, ExtraTicksAndAPatternDelayOnOneTickInEitherTrackOrder) {
    for (const bool delayFirst : {true, false}) {
        StopPlay();
        IT(0, 0, delayFirst ? 0 : 1, 'S', 0xE1); // two passes
        IT(0, 0, delayFirst ? 1 : 0, 'S', 0x61);
        Play(PlaySong);
        EXPECT_EQ(TraceTicks(5), (std::vector<TP>{{0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}}))
            << delayFirst;
    }
}

// A drum hit on a tick that only the extension gives the row is faded into like any hit within a row: the
// drum track's voice fades over the tick before it.
TEST_F(FlowTest, DrumHitOnAnExtraTickIsFadedInto) {
    SetTick(100, 2);
    DrumsEnabled = 1;
    DrumPatternRows[0] = 4;
    DrumPatternData[0] = AllocDrumPatternBlock();
    *DrumCell(DrumPatternData[0], 0, 0) = {0x82, 128, 0, 0}; // tick 2 of row 0
    IT(0, 0, 0, 'S', 0x61);
    Play(PlaySong);
    Render(200, 100); // ticks 0 and 1
    EXPECT_EQ(DrumVoices[0].RowCountdown, 1);
    Render(100, 100); // tick 2: the hit
    EXPECT_EQ(DrumVoices[0].RowCountdown, 255);
}

} // namespace
} // namespace qv2
