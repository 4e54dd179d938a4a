// Ticks, rows and order positions in every play state: song end and restart, pattern and range loops,
// pattern delay, short drum patterns, the export's end, and the anti-click look-ahead across them.
#include <gtest/gtest.h>

#include "core/export_settings.h"
#include "engine/effect_registry.h"
#include "engine_fixture.h"

namespace qv2 {
namespace {

using test::EngineTest;
using TP = test::TickPos;

class SequencingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenOutput(100);
        SetTick(100, 1);
        for (int p = 0; p < 4; ++p) {
            PatternRows[p] = 2;
            if (PatternData[p] == nullptr) PatternData[p] = AllocPatternBlock();
        }
        OrderList[0] = 0;
        OrderList[1] = 1;
        OrderList[2] = 2;
        OrderList[3] = 3;
    }
    static std::vector<int> positions(const std::vector<TP>& trace) {
        std::vector<int> p;
        for (const TP& t : trace) p.push_back(t.position);
        return p;
    }
};

TEST_F(SequencingTest, RestartPositionBeyondTheSongPlaysTheLastPosition) {
    SongLength = 2;
    RestartPosition = 7;
    Play(PlaySong);
    EXPECT_EQ(positions(TraceTicks(8)), (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 1}));
    RestartPosition = 0;
    EXPECT_EQ(positions(TraceTicks(4)), (std::vector<int>{1, 1, 0, 0}));
}

TEST_F(SequencingTest, SongLengthZeroPlaysAsOne) {
    SongLength = 0;
    Play(PlaySong);
    EXPECT_EQ(positions(TraceTicks(5)), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(SequencingTest, RangeLoopOfOnePositionRepeatsIt) {
    SongLength = 4;
    LoopStartPosition = 1;
    LoopEndPosition = 1;
    Play(PlayRangeLoop);
    EXPECT_EQ(positions(TraceTicks(8)), (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 1}));
}

TEST_F(SequencingTest, PatternLoopKeepsPositionAndPattern) {
    SongLength = 4;
    Play(PlayPatternLoop);
    const auto trace = TraceTicks(6);
    EXPECT_EQ(positions(trace), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(trace[2], (TP{0, 0, 0}));
    EXPECT_EQ(PlayPattern.load(), 0);
}

TEST_F(SequencingTest, SpeedCountsTicksPerRow) {
    SongLength = 2;
    SetTick(100, 3);
    Play(PlaySong);
    EXPECT_EQ(TraceTicks(7),
              (std::vector<TP>{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 1, 0}, {0, 1, 1}, {0, 1, 2}, {1, 0, 0}}));
}

TEST_F(SequencingTest, ShortDrumPatternRepeatsUnderTheSongPatternAndRestartsWithIt) {
    DrumsEnabled = 1;
    PatternRows[0] = PatternRows[1] = 64;
    DrumPatternRows[0] = 16;
    SongLength = 2;
    Play(PlaySong);
    std::vector<int> drumRows;
    for (int i = 0; i < 64 + 20; ++i) {
        drumRows.push_back(PlayDrumRow.load());
        Render(100, 100);
    }
    for (int i = 0; i < 64; ++i) EXPECT_EQ(drumRows[i], i % 16) << i;
    EXPECT_EQ(drumRows[64], 0); // the next song pattern starts its drum pattern again
    EXPECT_EQ(drumRows[64 + 17], 1);
}

TEST_F(SequencingTest, ExportRendersItsLastPositionCompletelyThenSilence) {
    MakeLoopedSample(0, 8000);
    MakeInstrument(1, 0);
    Note(0, 0, 0, 49, 1); // sounds through both positions
    SongLength = 3;
    ExportSettings.FromPosition = 0;
    ExportSettings.ToPosition = 1;
    Play(PlayExport);
    const std::vector<s16> out = Render16(700, 64);
    // Positions 0 and 1: 2 rows of one 100-frame tick each.
    for (int f = 8; f < 400; ++f) ASSERT_NE(out[2 * f], 0) << f;
    for (int f = 400; f < 700; ++f) ASSERT_EQ(out[2 * f], 0) << f;
    EXPECT_EQ(FramesPlayed.load(), 400u);
    EXPECT_EQ(PlayPosition.load(), 2);
}

int DelayCalls = 0;

// A pattern-delay command as the effect commands will build it: at the row's last tick, unless a delay runs,
// the row repeats x times more.
void delayHandler(u32, u32 tick, u32 param, TVoice*, u8*) {
    ++DelayCalls;
    if (tick + 1 == Speed.load() && PatternDelayCount.load() == 0)
        PatternDelayCount.store(static_cast<u8>((param & 0x0F) + 1));
}

TEST_F(SequencingTest, PatternDelayRepeatsTheRowWithoutRetriggerAndFadesOnlyBeforeTheRealAdvance) {
    DelayCalls = 0; // the calls of this run only
    MakeLoopedSample(0, 8000, 100000);
    MakeInstrument(1, 0);
    SetTick(100, 2);
    SongLength = 1;
    PatternRows[0] = 3;
    RegisterEffectCommand(0x70, delayHandler, "test delay", 1);
    Note(0, 0, 0, 49, 1);
    Cell(0, 0, 0).Effect = 0x70;
    Cell(0, 0, 0).Param = 2; // two repeats: three passes
    Note(0, 1, 0, 50, 1);
    Play(PlaySong);
    std::vector<int> rows;
    std::vector<int> countdowns;
    std::vector<u32> positions;
    for (int i = 0; i < 8; ++i) {
        rows.push_back(PlayRow.load());
        Render(100, 100);
        countdowns.push_back(TrackVoices[0].RowCountdown);
        positions.push_back(Voice(0).PositionInt);
    }
    EXPECT_EQ(rows, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(DelayCalls, 6); // the effect runs on every tick of every pass
    // The note is not retriggered on the repeats: its position keeps growing.
    for (int i = 1; i < 6; ++i) EXPECT_GT(positions[i], positions[i - 1]) << i;
    // The fade before row 1's note happens on the last pass only.
    EXPECT_EQ(countdowns, (std::vector<int>{255, 255, 255, 255, 255, 1, 255, 255}));
}

TEST_F(SequencingTest, AntiClickLookAheadSeesThroughTheOrderListAndSkipsPortamentoAndDelays) {
    MakeLoopedSample(0, 8000);
    MakeInstrument(1, 0);
    SongLength = 2;
    NumTracks = 4;
    Note(1, 0, 0, 49, 1); // a note: fade
    Note(1, 0, 1, 49, 1);
    Cell(1, 0, 1).Effect = 0x03; // tone portamento: no fade
    Note(1, 0, 2, 49, 1);
    Cell(1, 0, 2).Param = 0x0ED3;    // FastTracker ED3 note delay: no fade now
    Cell(1, 0, 3).Note = NoteKeyOff; // key off is not a note
    Play(PlaySong);
    TraceTicks(1);
    EXPECT_EQ(TrackVoices[0].RowCountdown, 255);
    TraceTicks(1); // row 1, the last of position 0
    EXPECT_EQ(TrackVoices[0].RowCountdown, 1);
    EXPECT_EQ(TrackVoices[1].RowCountdown, 255);
    EXPECT_EQ(TrackVoices[2].RowCountdown, 255);
    EXPECT_EQ(TrackVoices[3].RowCountdown, 255);
    TraceTicks(1); // the delayed note counts down from its delay
    EXPECT_EQ(TrackVoices[2].RowCountdown, 3);
}

} // namespace
} // namespace qv2
