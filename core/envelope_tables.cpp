// The per-tick volume and panning tables that the player reads in place of the envelopes.
#include <algorithm>

#include "core/rounding.h"
#include "core/song_ops.h"
#include "core/song_state.h"

namespace qv2 {

namespace {

constexpr int LastTick = EnvelopeTicks - 1;

// An envelope's points as the tables use them. Files and extensions may store anything: the count, the
// point indexes and Y are bounded here, and the ticks recorded lie within the table, while the stored record
// stays as it was read. X is kept as stored, so that a segment running past the table keeps its slope.
struct Points {
    int count;
    u16 x[MaxEnvelopePoints];
    u16 y[MaxEnvelopePoints];

    explicit Points(const TEnvelope& env) : count(std::min<int>(env.PointCount, MaxEnvelopePoints)) {
        for (int i = 0; i < count; ++i) {
            x[i] = env.Points[i].X;
            y[i] = std::min<u16>(env.Points[i].Y, 64);
        }
    }
    u16 tickAt(int index) const { return std::min<u16>(x[std::min(index, count - 1)], LastTick); }
};

struct TickValues {
    u16& end;
    u16& sustain;
    u16& loopStart;
    u16& loopEnd;
};

// Fills one table: the last point's value throughout, then each segment interpolated in single precision
// from its first point, a later segment overwriting the point it shares with the one before.
template <typename T>
void buildTable(const TEnvelope& env, T (&table)[EnvelopeTicks], TickValues ticks, float scale) {
    const Points pts(env);
    if (pts.count == 0) {
        ticks.end = ticks.sustain = ticks.loopStart = ticks.loopEnd = 0;
        return;
    }
    std::fill(std::begin(table), std::end(table), static_cast<T>(pts.y[pts.count - 1] * scale));
    ticks.end = pts.tickAt(pts.count - 1);
    ticks.sustain = pts.tickAt(env.SustainPoint);
    ticks.loopStart = pts.tickAt(env.LoopStart);
    ticks.loopEnd = pts.tickAt(env.LoopEnd);

    for (int i = 0; i + 1 < pts.count; ++i) {
        const int x0 = pts.x[i];
        const int x1 = pts.x[i + 1];
        const int dx = x1 == x0 ? 1 : x1 - x0;
        const float step =
            (static_cast<float>(pts.y[i + 1]) - static_cast<float>(pts.y[i])) / static_cast<float>(dx);
        float y = pts.y[i];
        // The slope comes from the points as stored; only the entries within the table are written.
        for (int x = x0; x <= std::min(x1, LastTick); ++x) {
            table[x] = static_cast<T>(RoundHalfEven(y * scale));
            y += step;
        }
    }
}

void buildInstrument(int n, u8 which) {
    if (which == EnvTablesBoth || which == EnvTablesVolume)
        buildTable(InstrumentEnvelopes[n][EnvVolume], VolumeEnvelopeTables[n],
                   {VolumeEnvelopeEnd[n], VolumeEnvelopeSustain[n], VolumeEnvelopeLoopStart[n],
                    VolumeEnvelopeLoopEnd[n]},
                   256.0f);
    if (which == EnvTablesBoth || which == EnvTablesPanning)
        buildTable(InstrumentEnvelopes[n][EnvPanning], PanningEnvelopeTables[n],
                   {PanningEnvelopeEnd[n], PanningEnvelopeSustain[n], PanningEnvelopeLoopStart[n],
                    PanningEnvelopeLoopEnd[n]},
                   1.0f);
}

} // namespace

void BuildEnvelopeTables(u8 instrument, u8 which) {
    if (instrument != 0) {
        buildInstrument(instrument, which);
        return;
    }
    for (int n = 1; n <= MaxInstruments; ++n) buildInstrument(n, which);
}

} // namespace qv2
