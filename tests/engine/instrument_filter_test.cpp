// The instrument filter: its coefficients, the attack and decay curve, the filter envelope, automation, the
// commands' filter setting, the block routines on constant signals, and stability where the output rate is
// low and a file's resonance is out of range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "core/song_blocks.h"
#include "core/tempo.h"
#include "effects_fixture.h"
#include "engine/render_entries.h"
#include "engine/row_pointers.h"

namespace qv2 {
namespace {

using test::EffectsTest;

double cutoffF(double hz, double rate) {
    return 2.0 - 2.0 * std::cos(2.0 * std::numbers::pi * hz / rate);
}

class FilterTest : public EffectsTest {
protected:
    // Voice 0 of track 0 with its filter on, coefficients at rest on (f, q), heading for (target, q).
    static TVoice& filterVoice(double f, double q, double target) {
        TVoice& v = Voice(0);
        v = {};
        v.Instrument = 1;
        v.SynthFlags = SynthFilter;
        v.FilterF = f;
        v.FilterQ = q;
        v.FilterFTarget = target;
        v.FilterQTarget = q;
        return v;
    }
    // Where the ramp the tick set up ends: the cutoff at the tick's end.
    static double settle(TVoice& v) {
        const double end = v.FilterF + v.FilterFStep * v.FilterRampLength;
        v.FilterF = end;
        v.FilterRampLength = 0;
        return end;
    }
};

TEST_F(FilterTest, InstrumentCoefficients) {
    struct Case {
        u16 cutoff;
        u8 resonance;
        u32 rate;
        double f, q;
    };
    const Case cases[] = {
        {4000, 64, 44100, 0.31609383215425035, 0.8316033157750904},
        {4000, 0, 44100, 0.31609383215425035, 0.346966645494591},
        {4000, 136, 44100, 0.31609383215425035, 1.0},
        {4000, 255, 44100, 0.31609383215425035, 1.0}, // from a file: no more than no damping
        {20000, 64, 44100, 2.0, 0.8316033157750904},  // a quarter of the rate at most
        {11000, 64, 22050, 1.9997150482863522, 0.8316033157750904},
    };
    for (const Case& c : cases) {
        MixFreq = c.rate;
        Instruments[3].Cutoff = c.cutoff;
        Instruments[3].Resonance = c.resonance;
        engineLink().calcInstrumentFilter(3);
        EXPECT_NEAR(InstrumentFilterCoefs[3].F, c.f, 1e-12) << c.cutoff << " " << int{c.resonance};
        EXPECT_NEAR(InstrumentFilterCoefs[3].Q, c.q, 1e-12) << c.cutoff << " " << int{c.resonance};
    }
    engineLink().clearInstrumentFilters();
    EXPECT_EQ(InstrumentFilterCoefs[3].F, 0.0);
}

TEST_F(FilterTest, CoefficientsFollowAChangeOfTheOutputRate) {
    Instruments[5].Cutoff = 8000;
    Instruments[5].Resonance = 64;
    MixFreq = 44100;
    RefreshFilterCoefsForRate();
    EXPECT_NEAR(InstrumentFilterCoefs[5].F, cutoffF(8000, 44100), 1e-12);
    MixFreq = 22050; // an export at another rate
    OpenOutput(100);
    Render16(100);
    EXPECT_NEAR(InstrumentFilterCoefs[5].F, cutoffF(5512, 22050), 1e-12);
}

TEST_F(FilterTest, AnInstrumentComputedAtAnotherRateIsComputedAgainWhenTheRateComesBack) {
    Instruments[5].Cutoff = 8000;
    Instruments[5].Resonance = 64;
    MixFreq = 44100;
    OpenOutput(100);
    Render16(100); // the whole table at 44100 Hz
    MixFreq = 22050;
    engineLink().calcInstrumentFilter(5); // an edit while the rate is another, before any render
    MixFreq = 44100;
    Render16(100);
    EXPECT_NEAR(InstrumentFilterCoefs[5].F, cutoffF(8000, 44100), 1e-12);
}

TEST_F(FilterTest, AttackAndDecayCurves) {
    SamplesPerTick.store(500);
    TVoice& v = filterVoice(0.0, 0.5, 1.0);
    std::vector<double> decay;
    for (int t = 0; t < 4; ++t) {
        FilterAttackDecayTick(&v);
        EXPECT_EQ(v.FilterRampLength, t == 0 ? 8u : 500u) << t;
        decay.push_back(settle(v));
    }
    EXPECT_NEAR(decay[0], 1.0, 1e-12); // attack 0: from the target
    EXPECT_NEAR(decay[1], 1 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(decay[3], 0.5, 1e-12); // half after 3 ticks

    filterVoice(0.0, 0.5, 1.0).FilterDecay = 6; // lowers the whole curve by 1 / sqrt(1 + 6 / 2)
    FilterAttackDecayTick(&v);
    EXPECT_NEAR(settle(v), 0.5, 1e-12);

    filterVoice(0.0, 0.5, 1.0).FilterAttack = 10;
    std::vector<double> attack;
    for (int t = 0; t <= 11; ++t) {
        FilterAttackDecayTick(&v);
        attack.push_back(settle(v));
    }
    EXPECT_NEAR(attack[0], 0.025625, 1e-12); // about 2.6 %
    EXPECT_NEAR(attack[9], 0.948125, 1e-12); // about 95 %
    EXPECT_NEAR(attack[10], 1.0, 1e-12);     // the target, then the decay
    EXPECT_NEAR(attack[11], 1 / std::sqrt(2.0), 1e-12);

    v.FilterEnvPos = 65535; // the tick count stops
    FilterAttackDecayTick(&v);
    EXPECT_EQ(v.FilterEnvPos, 65535);
}

TEST_F(FilterTest, EnvelopeValues) {
    TEnvelope env{};
    env.Flags = EnvOn;
    env.PointCount = 1;
    env.Points[0] = {5, 32};
    for (u32 p : {0u, 5u, 100u}) EXPECT_EQ(FilterEnvelopeValue(env, p), 32.0) << p; // one point holds
    env.PointCount = 4;
    env.Points[0] = {0, 0};
    env.Points[1] = {10, 64};
    env.Points[2] = {10, 0}; // on the same tick as the point before
    env.Points[3] = {20, 16};
    EXPECT_EQ(FilterEnvelopeValue(env, 5), 32.0);
    EXPECT_EQ(FilterEnvelopeValue(env, 10), 64.0);
    EXPECT_EQ(FilterEnvelopeValue(env, 15), 8.0);
    EXPECT_EQ(FilterEnvelopeValue(env, 30), 16.0);
    env.PointCount = 200; // from a file: the 16 points there are
    EXPECT_TRUE(std::isfinite(FilterEnvelopeValue(env, 300)));
}

TEST_F(FilterTest, EnvelopeTickSustainsLoopsAndSnapsOnANewNote) {
    SamplesPerTick.store(100);
    TEnvelope env{};
    env.Flags = EnvOn | EnvSustain | EnvLoop;
    env.PointCount = 3;
    env.Points[0] = {0, 64};
    env.Points[1] = {2, 0};
    env.Points[2] = {4, 64};
    env.SustainPoint = 1;
    env.LoopStart = 0;
    env.LoopEnd = 40; // beyond the points: the last one
    TVoice& v = filterVoice(0.0, 0.5, 2.0);
    SetFlag(v, VoiceNewNote);
    FilterEnvelopeTick(v, env);
    const double half = std::pow(32.025 / 64.025, 2) * 2.0; // the value 32 at tick 1
    EXPECT_NEAR(val(v.FilterF), half, 1e-12);               // snapped at once
    EXPECT_EQ(val(v.FilterFStep), 0.0);
    ClearFlag(v, VoiceNewNote);
    std::vector<int> positions;
    for (int t = 0; t < 3; ++t) {
        FilterEnvelopeTick(v, env);
        positions.push_back(v.FilterEnvPos);
    }
    EXPECT_EQ(positions, (std::vector<int>{2, 2, 2})); // held at the sustain point
    EXPECT_NEAR(settle(v), std::pow(0.025 / 64.025, 2) * 2.0, 1e-12);
    SetFlag(v, VoiceKeyReleased);
    positions.clear();
    for (int t = 0; t < 4; ++t) {
        FilterEnvelopeTick(v, env);
        positions.push_back(v.FilterEnvPos);
    }
    EXPECT_EQ(positions, (std::vector<int>{4, 4, 4, 4})); // released: past the sustain point and on, no loop
    env.Flags = EnvOn | EnvLoop;
    FilterEnvelopeTick(v, env);
    EXPECT_EQ(v.FilterEnvPos, 1); // the loop end reached: back to its start, then on
}

TEST_F(FilterTest, AutomationSetsTargetsOnly) {
    MixFreq = 22050;
    Speed.store(2);
    PlayPattern.store(0);
    PlayRow.store(1);
    PlayTick.store(1);
    NoteCurrentRow(); // the row being played: its automation runs
    TAutomationBlock* block = AllocAutomationBlock();
    AutomationData[0][0] = block;
    AutomationMask[0][0] = (1u << 10) | (1u << 11) | (1u << 12) | (1u << 13);
    block->Slots[10] = {2, {{0, 1000}, {2, 3000}}}; // at row 1 tick 1: 2500 Hz
    block->Slots[11] = {1, {{0, 136}}};             // the last point's value after it
    block->Slots[12] = {2, {{0, 0}, {4, 3}}};       // 3 x 3 / 8 = 1.125: 1
    block->Slots[13] = {2, {{2, 10}, {4, 20}}};     // before the first point: nothing
    TVoice& v = filterVoice(0.1, 0.5, 0.3);
    v.FilterDecay = 77;
    FilterAutomationTick();
    EXPECT_NEAR(val(v.FilterFTarget), cutoffF(2500, 22050), 1e-12);
    EXPECT_EQ(val(v.FilterQTarget), 1.0);
    EXPECT_EQ(v.FilterAttack, 1);
    EXPECT_EQ(v.FilterDecay, 77);
    EXPECT_EQ(val(v.FilterF), 0.1); // the control routines ramp towards the targets
    block->Slots[10] = {1, {{0, 11000}}};
    FilterAutomationTick();
    EXPECT_NEAR(val(v.FilterFTarget), cutoffF(5512.5, 22050), 1e-12); // a quarter of the rate at most
    v.Instrument = 0;                                                 // no instrument: nothing
    block->Slots[10] = {1, {{0, 100}}};
    FilterAutomationTick();
    EXPECT_NEAR(val(v.FilterFTarget), cutoffF(5512.5, 22050), 1e-12);
}

TEST_F(FilterTest, CommandsSwitchTheFilterOnOrRampWithinATick) {
    SamplesPerTick.store(400);
    TVoice& v = filterVoice(0.2, 0.5, 0.2);
    v.SynthFlags = 0;
    RunNative(0x20, 0x7F40, 0); // cutoff code $7F, resonance $40 / 2
    EXPECT_TRUE((v.SynthFlags & SynthFilter) != 0);
    const double f = cutoffF(125 * std::exp2(0x7F / 42.114), 44100);
    EXPECT_NEAR(val(v.FilterF), f, 1e-12); // taken at once
    EXPECT_NEAR(val(v.FilterQ), std::pow(34 / 138.0, 0.25), 1e-12);
    RunNative(0x10, ITParam('Z', 0x40), 0); // a running filter ramps over the tick
    const double itF = cutoffF(125 * std::exp2(0x40 / 21.057), 44100);
    EXPECT_EQ(v.FilterRampLength, 400u);
    EXPECT_NEAR(settle(v), itF, 1e-12);
    RunNative(0x10, ITParam('Z', 0x85), 0);
    EXPECT_NEAR(val(v.FilterQTarget), std::pow(42 / 138.0, 0.25), 1e-12);
    RunNative(0x21, 0x0300, 0);
    EXPECT_EQ(v.FilterAttack, 2);
    EXPECT_EQ(v.FilterDecay, 0); // 0: unchanged
    RunNative(0x22, 0x8219, 0);  // cutoff code $80, resonance 24, attack 2, decay 17
    EXPECT_NEAR(val(v.FilterFTarget), cutoffF(125 * std::exp2(0x80 / 42.114), 44100), 1e-12);
    EXPECT_NEAR(val(v.FilterQTarget), std::pow(26 / 138.0, 0.25), 1e-12);
    EXPECT_EQ(v.FilterAttack, 2);
    EXPECT_EQ(v.FilterDecay, 17);
}

TEST_F(FilterTest, CommandCutoffsPassAQuarterOfTheRateButStayStable) {
    MixFreq = 22050;
    TVoice& v = filterVoice(0.5, 1.0, 0.5);
    RunNative(0x20, 0xFF00, 0); // 8.3 kHz: beyond a quarter of 22050 Hz
    EXPECT_NEAR(val(v.FilterFTarget), 3.4310713439050398, 1e-12);
    RunNative(0x20, 0x0002, 0); // resonance 1: now the cutoff must stay below 2 + 2Q
    EXPECT_LT(val(v.FilterFTarget), 2 + 2 * val(v.FilterQTarget));
    EXPECT_GT(val(v.FilterFTarget), 2.76);
}

TEST_F(FilterTest, HighPassOfAConstantGoesToZeroAndLowPassPassesIt) {
    std::vector<s32> region(2 * 2000);
    std::vector<s32> out(2 * 2000);
    for (const bool high : {false, true}) {
        std::fill(out.begin(), out.end(), 1);
        filterVoice(cutoffF(2000, 44100), 0.6, 0);
        std::fill(region.begin(), region.end(), 100000);
        (high ? FilterHighPass : FilterLowPass)(0, 1, 2000, region.data(), out.data());
        EXPECT_EQ(region[3998], high ? 0 : 100000) << high;
        EXPECT_EQ(region[3999], high ? 0 : 100000) << high;
        EXPECT_EQ(out[3999], 1 + region[3999]);
    }
}

// A state whose steps on silence are zero is at rest: the renderer skips the filter of a silent track then,
// which must be what running it would give (silence out, the state as it was).
TEST_F(FilterTest, AStateAtRestStaysSilentOnSilence) {
    struct Case {
        const char* name;
        double low, band, f;
        u32 ramp;
        bool rest;
    };
    const Case cases[] = {
        {"zeros", 0, 0, 0.5, 0, true},
        {"a step too small for the numbers", 1e-300, 0, 1e-30, 0, true},
        {"a ramp runs", 1e-300, 0, 1e-30, 5, false},
        {"a band value", 1e-300, 1e-300, 1e-30, 0, false},
        {"a step that moves low", 1e-300, 0, 0.01, 0, false},
        {"low rounds to 1", 0.6, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        TVoice& v = filterVoice(c.f, 0.8, c.f);
        v.FilterLowLeft = v.FilterLowRight = c.low;
        v.FilterBandLeft = v.FilterBandRight = c.band;
        v.FilterRampLength = c.ramp;
        EXPECT_EQ(FilterAtRest(0), c.rest) << c.name;
        if (!c.rest) continue;
        std::vector<s32> region(2 * 64, 0);
        std::vector<s32> out(2 * 64, 7);
        FilterLowPass(0, 1, 64, region.data(), out.data());
        EXPECT_EQ(region, std::vector<s32>(2 * 64, 0)) << c.name;
        EXPECT_EQ(out, std::vector<s32>(2 * 64, 7)) << c.name;
        EXPECT_EQ(val(v.FilterLowLeft), c.low) << c.name;
        EXPECT_TRUE(FilterAtRest(0)) << c.name;
    }
}

// A negligible state passes silence without the block routine: the ramp moves on as the routine would move
// it, and once input returns the output is the routine's, sample for sample.
TEST_F(FilterTest, ANegligibleStatePassesSilenceAsTheFilterWould) {
    struct Case {
        const char* name;
        double state, f, q, fStep;
        u32 ramp;
        bool passes;
    };
    const Case cases[] = {
        {"a decaying state, ramp running", 0x1p-300, 0.02, 0.9, -0.0001, 100, true},
        {"no damping, the cutoff ramping down", -0x1p-301, 0.5, 1.0, -0.002, 200, true},
        {"a cutoff of 0", 0x1p-310, 0, 0.7, 0, 0, true},
        {"above the bound", 0x1p-299, 0.02, 0.9, 0, 0, false},
    };
    constexpr u32 Silence = 150;
    constexpr u32 Input = 64;
    struct Result {
        std::vector<s32> output;
        double f, q;
        u32 ramp;
    };
    for (const Case& c : cases) {
        Result results[2];
        for (const bool shortcut : {false, true}) {
            TVoice& v = filterVoice(c.f, c.q, c.f);
            v.FilterLowLeft = v.FilterBandRight = c.state;
            v.FilterBandLeft = v.FilterLowRight = -c.state;
            v.FilterFStep = c.fStep;
            v.FilterRampLength = c.ramp;
            if (shortcut) {
                ASSERT_EQ(FilterPassSilence(0, Silence), c.passes) << c.name;
            } else {
                std::vector<s32> silent(2 * Silence, 0), out(2 * Silence, 3);
                FilterLowPass(0, 1, Silence, silent.data(), out.data());
                EXPECT_EQ(silent, std::vector<s32>(2 * Silence, 0)) << c.name;
            }
            std::vector<s32> region(2 * Input), sink(2 * Input);
            for (u32 i = 0; i < region.size(); ++i) region[i] = static_cast<s32>(i % 7) * 1000 - 3000;
            FilterLowPass(0, 1, Input, region.data(), sink.data());
            results[shortcut] = {region, val(v.FilterF), val(v.FilterQ), val(v.FilterRampLength)};
        }
        if (!c.passes) continue;
        EXPECT_EQ(results[0].output, results[1].output) << c.name;
        EXPECT_EQ(results[0].f, results[1].f) << c.name;
        EXPECT_EQ(results[0].q, results[1].q) << c.name;
        EXPECT_EQ(results[0].ramp, results[1].ramp) << c.name;
    }
}

TEST_F(FilterTest, SaturatingRound) {
    constexpr s32 lo = std::numeric_limits<s32>::min();
    constexpr s32 hi = std::numeric_limits<s32>::max();
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, s32> cases[] = {{1.5, 2},   {2.5, 2},  {-2.5, -2}, {-0.4, 0},        {3e9, hi},
                                            {-3e9, lo}, {inf, hi}, {-inf, lo}, {std::nan(""), 0}};
    for (const auto& [y, expected] : cases) EXPECT_EQ(SaturatingRound(y), expected) << y;
}

TEST_F(FilterTest, OutsideValuesInTheVoiceNeverReachTheOutput) {
    std::vector<s32> region(2 * 64, 1000);
    std::vector<s32> out(2 * 64);
    TVoice& v = filterVoice(std::nan(""), 5.0, 0);
    v.FilterLowLeft = std::numeric_limits<double>::infinity();
    v.FilterFStep = std::nan("");
    v.FilterRampLength = 10;
    FilterLowPass(0, 1, 64, region.data(), out.data());
    EXPECT_TRUE(std::isfinite(val(v.FilterLowLeft)));
    EXPECT_LE(val(v.FilterQ), 1.0);
    EXPECT_EQ(v.FilterRampLength, 0u);
}

// 22050 Hz output: an instrument from a file with resonance 255 (beyond no damping) and its cutoff at a
// quarter of the rate, held there by its filter envelope; then a command's cutoff of 8.3 kHz with little
// resonance. Unchecked, either makes the filter grow without bound within a tick; it stays bounded.
TEST_F(FilterTest, StableAtALowOutputRate) {
    MixFreq = 22050;
    UpdateSamplesPerTick();
    OpenOutput(1000, 4, 2);
    std::vector<s16> square(50);
    for (int i = 0; i < 50; ++i) square[i] = i < 25 ? 20000 : -20000;
    MakeSample(0, square, 22050, LoopForward, 0, 50);
    MakeInstrument(1, 0);
    Instruments[1].SynthFlags = SynthFilter;
    Instruments[1].Cutoff = 11000;
    Instruments[1].Resonance = 255;
    TEnvelope& env = InstrumentEnvelopes[1][EnvFilter];
    env.Flags = EnvOn;
    env.PointCount = 1;
    env.Points[0] = {0, 64};
    engineLink().calcInstrumentFilter(1);
    PatternRows[0] = 8;
    Note(0, 0, 0, 49, 1);
    Command(0, 4, 0, 0x20, 0xFF02);
    SongLength = 1;
    Play(PlaySong);
    for (int second = 0; second < 2; ++second) {
        const std::vector<u8> bytes = Render(22050 / 2, 1000);
        s64 peak = 0;
        for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
            s32 s = 0;
            std::memcpy(&s, &bytes[i], 4);
            peak = std::max<s64>(peak, std::abs(s64{s}));
        }
        EXPECT_GT(peak, 0) << second;
        EXPECT_LT(peak, s64{1} << 28) << second; // a few times the input, far from overflowing
        const TVoice& v = Voice(0);
        EXPECT_TRUE(std::isfinite(val(v.FilterLowLeft))) << second;
        EXPECT_LT(val(v.FilterF), 2 + 2 * val(v.FilterQ)) << second;
        EXPECT_LE(val(v.FilterQ), 1.0) << second;
    }
}

} // namespace
} // namespace qv2
