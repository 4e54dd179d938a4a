// The per-tick envelope tables the player reads.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "core/song_state.h"
#include "support/song_fixture.h"

namespace qv2 {
namespace {

using test::SongTest;

// Checks how BuildEnvelopeTables turns an instrument's envelope points into one value per tick.
// setPoints fills the global record, the build call writes the global tables and the end, sustain
// and loop ticks, and the tests read those back. Volume entries are Y times 256, panning entries
// plain Y. setPoints leaves the sustain and loop indexes alone, so a test that needs them sets
// them before building.
void setPoints(int instrument, int env, std::initializer_list<std::pair<u16, u16>> points) {
    TEnvelope& e = InstrumentEnvelopes[instrument][env];
    e.PointCount = static_cast<u8>(points.size());
    int i = 0;
    for (auto [x, y] : points) e.Points[i++] = {x, y};
}

TEST_F(SongTest, VolumeSegmentsInterpolateInSinglePrecisionAndRoundHalfEven) {
    setPoints(1, EnvVolume, {{0, 0}, {3, 64}, {5, 31}});
    InstrumentEnvelopes[1][EnvVolume].SustainPoint = 1;
    InstrumentEnvelopes[1][EnvVolume].LoopStart = 0;
    InstrumentEnvelopes[1][EnvVolume].LoopEnd = 2;
    BuildEnvelopeTables(1, EnvTablesVolume);
    const u16* t = VolumeEnvelopeTables[1];
    EXPECT_EQ(t[0], 0);
    // A third of the way to 64 is 64 / 3 * 256 = 5461.33, and two thirds give 10922.67, which
    // rounds up.
    EXPECT_EQ(t[1], 5461);
    EXPECT_EQ(t[2], 10923);
    EXPECT_EQ(t[3], 16384);
    EXPECT_EQ(t[4], 12160); // 47.5 * 256
    EXPECT_EQ(t[5], 31 * 256);
    EXPECT_EQ(t[323], 31 * 256); // the last point's value to the end
    EXPECT_EQ(VolumeEnvelopeEnd[1], 5);
    // Sustain and loop fields hold ticks, not point indexes: point 1 lies at x 3.
    EXPECT_EQ(VolumeEnvelopeSustain[1], 3);
    EXPECT_EQ(VolumeEnvelopeLoopStart[1], 0);
    EXPECT_EQ(VolumeEnvelopeLoopEnd[1], 5);
    EXPECT_EQ(PanningEnvelopeEnd[1], 0); // not asked for
}

TEST_F(SongTest, PanningRoundsHalvesToEven) {
    // Steps of 0.5: 10, 10.5, 11, 11.5, 12 round to 10, 10, 11, 12, 12.
    setPoints(2, EnvPanning, {{0, 10}, {4, 12}});
    BuildEnvelopeTables(2, EnvTablesPanning);
    const u8* t = PanningEnvelopeTables[2];
    EXPECT_EQ(t[0], 10);
    EXPECT_EQ(t[1], 10);
    EXPECT_EQ(t[2], 11);
    EXPECT_EQ(t[3], 12);
    EXPECT_EQ(t[4], 12);
    EXPECT_EQ(PanningEnvelopeEnd[2], 4);
}

TEST_F(SongTest, SharedXTakesTheLaterPointWhenASegmentFollows) {
    setPoints(3, EnvVolume, {{0, 0}, {10, 64}, {10, 32}, {20, 32}});
    setPoints(4, EnvVolume, {{0, 0}, {10, 64}, {10, 32}}); // the final pair keeps its first value
    // Instrument 0 builds the tables of every instrument, here 3 and 4 in one call.
    BuildEnvelopeTables(0, EnvTablesBoth);
    // The segment from the second point at x 10 writes that tick again. Instrument 4 has no such
    // segment, so 32 starts only at tick 11.
    EXPECT_EQ(VolumeEnvelopeTables[3][10], 32 * 256);
    EXPECT_EQ(VolumeEnvelopeTables[4][10], 64 * 256);
    EXPECT_EQ(VolumeEnvelopeTables[4][11], 32 * 256);
}

TEST_F(SongTest, OutOfRangeEnvelopesAreClampedWhileTheRecordStays) {
    TEnvelope& e = InstrumentEnvelopes[5][EnvVolume];
    setPoints(5, EnvVolume, {{0, 200}, {1000, 64}});
    e.PointCount = 40; // points beyond the 16 are never read
    for (int i = 2; i < MaxEnvelopePoints; ++i) e.Points[i] = {static_cast<u16>(400 + i), 10};
    // Points 1 to 15 all lie past tick 323, so whichever of them these indexes are clamped to, the
    // tick is cut to 323.
    e.SustainPoint = 200;
    e.LoopStart = 16;
    e.LoopEnd = 15;
    BuildEnvelopeTables(5, EnvTablesBoth);
    const u16* t = VolumeEnvelopeTables[5];
    EXPECT_EQ(t[0], 64 * 256);   // Y above 64 counts as 64
    EXPECT_EQ(t[323], 64 * 256); // the later points lie past the table
    EXPECT_EQ(VolumeEnvelopeEnd[5], 323);
    EXPECT_EQ(VolumeEnvelopeSustain[5], 323);
    EXPECT_EQ(VolumeEnvelopeLoopStart[5], 323);
    // The clamping works on values read from the record and must not write back into the song's
    // data.
    EXPECT_EQ(e.PointCount, 40);
    EXPECT_EQ(e.Points[0].Y, 200);
    EXPECT_EQ(e.Points[1].X, 1000);
}

TEST_F(SongTest, SegmentsRunningPastTheTableKeepTheirSlope) {
    // Steps of 0.25 and -0.25: tick 323 lies 67 ticks down the second segment; the third starts past the
    // table.
    setPoints(7, EnvVolume, {{0, 0}, {256, 64}, {512, 0}, {600, 32}});
    BuildEnvelopeTables(7, EnvTablesVolume);
    EXPECT_EQ(VolumeEnvelopeTables[7][255], 16320);
    EXPECT_EQ(VolumeEnvelopeTables[7][256], 16384);
    // 64 - 67 * 0.25 = 47.25. Cutting the third point's x to 323 before taking the slope would
    // give 0 here.
    EXPECT_EQ(VolumeEnvelopeTables[7][323], 12096); // 47.25 * 256
    EXPECT_EQ(VolumeEnvelopeEnd[7], 323);
}

TEST_F(SongTest, AnEnvelopeWithoutPointsZeroesItsTicksAndKeepsTheTable) {
    setPoints(6, EnvVolume, {{0, 16}, {8, 16}});
    BuildEnvelopeTables(6, EnvTablesVolume);
    // The first build left an end tick of 8 and a filled table; the second resets the tick but
    // leaves the old values in place.
    InstrumentEnvelopes[6][EnvVolume].PointCount = 0;
    BuildEnvelopeTables(6, EnvTablesVolume);
    EXPECT_EQ(VolumeEnvelopeEnd[6], 0);
    EXPECT_EQ(VolumeEnvelopeTables[6][0], 16 * 256);
}

} // namespace
} // namespace qv2
