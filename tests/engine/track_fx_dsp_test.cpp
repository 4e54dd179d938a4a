// The built-in track effects' block and tick routines against their plain per-frame forms
// (track_fx_reference.h): random signals, parameters in and out of range, random chunk lengths and ring wraps
// give identical bytes. Then the edge cases of the effects one by one.
#include <gtest/gtest.h>

#include <random>

#include "core/audio_settings.h"
#include "engine/mix/mix_kernel_set.h"
#include "engine/render_entries.h"
#include "engine/track_fx/track_effects.h"
#include "engine_fixture.h"
#include "track_fx_reference.h"

namespace qv2 {
namespace {

using test::RefContext;
using test::RingSim;

// Runs the engine's track effects on one track and compares them with the per-frame forms in
// namespace test. compareChunks() gives both the same ring and parameters, cuts the work into
// random chunks and compares the output and the ring afterwards. The engine reads its settings
// from globals, so a test sets ring length, buffer size, tick length, rate and parameters before
// it calls a routine. Effects with derived data also need RecalcTrackEffect after their parameters
// change. The later tests check single cases with values worked out by hand.
constexpr u32 Track = 3;

class TrackFxDspTest : public test::EngineTest {
protected:
    // The fixed seed repeats the same rounds on every run, so a failing round can be found again.
    std::mt19937 rng{12345};

    void SetUp() override {
        EngineTest::SetUp();
        FxInitRegistry();
    }
    // Both values matter to the delays, whose longest reach is the ring length less one buffer.
    void useRing(u32 length, u32 fpb) {
        TrackEffectRingLength[Track] = length;
        FramesPerBuffer = fpb;
    }
    u32 rand(u32 lo, u32 hi) { return std::uniform_int_distribution<u32>(lo, hi)(rng); }
    void fill(RingSim& r) {
        // The shift by 0 to 12 bits mixes full-scale 32-bit values, which make the products wrap,
        // with much quieter ones.
        for (s32& v : r.memory) v = static_cast<s32>(rand(0, 0xFFFFFFFF)) >> rand(0, 12);
    }
    // Taking the array by reference keeps its size of 16 bytes in sizeof; a plain pointer
    // parameter would copy only the size of a pointer.
    void setParams(const u16 (&p)[8]) { std::memcpy(TrackSettings[Track].EffectParams, p, sizeof p); }
    // A parameter in its range mostly, now and then anywhere in 16 bits (files and automation bring those).
    u16 param(u16 lo, u16 hi) {
        // One call in five ignores the range.
        return rand(0, 4) == 0 ? static_cast<u16>(rand(0, 65535)) : static_cast<u16>(rand(lo, hi));
    }
};

// Runs the routine in `slot` and the reference over the same ring in random chunks (never across the ring's
// end).
template <typename Ref>
void compareChunks(TrackFxDspTest& t, u8 slot, RingSim fast, u32 frames, Ref&& reference, std::mt19937& rng) {
    // The ring was passed by value, so both sides start from the caller's contents and the
    // caller's ring stays fresh for the next effect.
    RingSim slow = fast;
    // The output starts at 7 rather than 0, so a routine that overwrites the mix instead of adding
    // to it is caught.
    std::vector<s32> outFast(u64{frames} * 2, 7), outSlow(u64{frames} * 2, 7);
    u32 pos = std::uniform_int_distribution<u32>(0, fast.length - 1)(rng);
    for (u32 done = 0; done < frames;) {
        const u32 n =
            std::min({std::uniform_int_distribution<u32>(1, 700)(rng), frames - done, fast.length - pos});
        TrackEffectProcs[slot](Track, n, pos, fast.base() + u64{pos} * 2, outFast.data() + u64{done} * 2);
        reference(slow, pos, n, outSlow.data() + u64{done} * 2);
        done += n;
        // n was limited to the frames left before the ring's end, so pos can reach the length but
        // never pass it.
        pos = pos + n == fast.length ? 0 : pos + n;
    }
    (void)t;
    EXPECT_EQ(outFast, outSlow) << "output of slot " << int(slot);
    // Compares from base() on and leaves out the history in front, which the engine's filter fills
    // with the ring's tail while the reference never writes it.
    EXPECT_TRUE(std::equal(fast.base(), fast.base() + u64{fast.length} * 2, slow.base()))
        << "ring of slot " << int(slot);
}

TEST_F(TrackFxDspTest, DelaysAndDistortionMatchTheirPlainForms) {
    for (int round = 0; round < 40; ++round) {
        const u32 fpb = rand(1, 3000);
        // Makes the ring a whole number of buffers: 700 frames per buffer give 4900. It is never
        // longer than 5000 frames, so the 9000 frames of a comparison wrap at least once. Above
        // 2500 per buffer the ring is a single buffer and the longest delay is 0.
        const u32 length = std::max<u32>(fpb, 5000 / fpb * fpb);
        useRing(length, fpb);
        SamplesPerTick.store(rand(1, 2000));
        MixFreq = rand(5000, 96000);
        RingSim ring(length);
        fill(ring);
        u16 p[8] = {param(0, 128), param(0, 127), param(0, 127), 0, param(16, 1024), param(0, 127), 0, 0};
        if (round % 4 == 0) p[0] = static_cast<u16>(rand(0, 3)); // delays shorter than a chunk
        setParams(p);
        // Two rounds in three stay within -127 to 127; the others go far outside, where the stereo
        // delay has to clamp the offset and the flange has to stop at a delay of 0.
        LFOOffset[Track] =
            round % 3 == 0 ? static_cast<s32>(rand(0, 140000)) - 70000 : static_cast<s32>(rand(0, 254)) - 127;
        // No tick runs during a comparison, so this copy of the tick length and LFO offset holds
        // for the whole round.
        RefContext c{{}, SamplesPerTick.load(), fpb, MixFreq, LFOOffset[Track]};
        std::memcpy(c.p, p, sizeof p);
        // Slots are called directly through TrackEffectProcs, so the delays run whatever effect
        // the track is switched to.
        compareChunks(
            *this, 1, ring, 9000,
            [&](RingSim& r, u32 pos, u32 n, s32* d) { test::refDelay(r, c, pos, n, d); }, rng);
        compareChunks(
            *this, 2, ring, 9000,
            [&](RingSim& r, u32 pos, u32 n, s32* d) { test::refStereoDelay(r, c, pos, n, d); }, rng);
        compareChunks(
            *this, 4, ring, 9000,
            [&](RingSim& r, u32 pos, u32 n, s32* d) { test::refFlange(r, c, pos, n, d); }, rng);
        u16 dist[8] = {param(0, 84), param(0, 60), param(0, 128), 0, 0, 0, 0, 0};
        SwitchTrackEffect(Track, 6);
        setParams(dist);
        // Derives parameters 3 and 4 from the first three. The reference therefore copies the
        // track's parameters after this call and not the dist array.
        RecalcTrackEffect(Track, -1);
        std::memcpy(c.p, TrackSettings[Track].EffectParams, sizeof c.p);
        if (round % 5 == 0) c.p[3] = static_cast<u16>(rand(0, 65535)); // derived values written from outside
        // Writes the possibly altered gain back, so that the engine and the reference distort with
        // the same values.
        setParams(c.p);
        compareChunks(
            *this, 6, ring, 9000,
            [&](RingSim& r, u32 pos, u32 n, s32* d) { test::refDistortion(r, c, pos, n, d); }, rng);
    }
}

TEST_F(TrackFxDspTest, FilterMatchesItsPlainFormOnEveryKernelSet) {
    for (MixKernelSet set : {MixKernelSet::Baseline, MixKernelSet::Avx2}) {
        // AVX2 may be missing on the machine running the test; that set is then passed over.
        if (!MixKernelSetAvailable(set)) continue;
        SelectMixKernelSet(set);
        for (int round = 0; round < 24; ++round) {
            FilterLength = round % 2 ? 48 : 12;
            MixFreq = rand(5000, 96000);
            const u32 fpb = rand(1, 2000);
            const u32 length = std::max<u32>(std::max<u32>(fpb, 300), 4000 / fpb * fpb);
            useRing(length, fpb);
            u16 p[8] = {
                static_cast<u16>(rand(0, 7)), param(0, 22050), param(0, 128), param(0, 11025), 0, 0, 0, 0};
            SwitchTrackEffect(Track, 3);
            setParams(p);
            RecalcTrackEffect(Track, -1);
            RingSim ring(length);
            fill(ring);
            const int n = FIRKernelLength[Track];
            ASSERT_EQ(n, FilterLength);
            // The reference uses the taps the engine computed, so this test compares the filtering
            // alone and not the design of the taps.
            const s32* h = FIRKernels[Track];
            compareChunks(
                *this, 3, ring, 7000,
                [&](RingSim& r, u32 pos, u32 k, s32* d) { test::refFilter(r, h, n, pos, k, d); }, rng);
        }
    }
}

TEST_F(TrackFxDspTest, AnalogFilterAndItsTickMatchThePlainForm) {
    useRing(4410, 441);
    MixFreq = 44100;
    test::RefAnalog ref;
    RingSim fast(4410);
    fill(fast);
    // Brings the noise down to 24 bits at most before the copy is taken, so both rings hold the
    // same values.
    for (s32& v : fast.memory) v >>= 8;
    RingSim slow = fast;
    std::vector<s32> outFast(2000, 1), outSlow(2000, 1);
    u32 pos = 0;
    for (int tick = 0; tick < 60; ++tick) {
        const u32 spt = rand(1, 900);
        SamplesPerTick.store(spt);
        u16 p[8] = {0, param(100, 11000), param(0, 128), 0, param(2, 1024), param(0, 127), 0, 0};
        setParams(p);
        // Read before the tick, so the reference works from the phase the engine's tick starts
        // with.
        const u32 phase = LFOPhase[Track];
        FxAnalogFilterTick(Track, &TrackSettings[Track], 0);
        const u16 cutoff = test::refAnalogTick(ref, p, phase, MixFreq, spt);
        EXPECT_EQ(TrackSettings[Track].EffectParams[1], cutoff);
        // Splits the tick into chunks that end at the ring's end. The coefficient ramp runs over
        // the whole tick, so its state must carry over from chunk to chunk.
        for (u32 left = spt; left > 0;) {
            const u32 n = std::min({left, rand(1, 500), 4410 - pos});
            // Every chunk is added to the start of the same buffer. Sums of all chunks pile up
            // there, and the comparison after the loop covers them all; a chunk has at most 500
            // frames, which fits.
            FxAnalogFilter(Track, n, pos, fast.base() + pos * 2, outFast.data());
            test::refAnalog(slow, ref, pos, n, outSlow.data());
            pos = (pos + n) % 4410;
            left -= n;
        }
    }
    EXPECT_EQ(outFast, outSlow);
    EXPECT_TRUE(std::equal(fast.memory.begin(), fast.memory.end(), slow.memory.begin()));
    // Exact equality of doubles is meant: both sides must do the same operations in the same
    // order.
    EXPECT_EQ(AnalogFilterStates[Track].LowL, ref.low[0]);
}

TEST_F(TrackFxDspTest, LfosFollowTheSine) {
    for (u32 phase = 0; phase < 300; ++phase) {
        const u16 period = static_cast<u16>(rand(0, 1024)), amplitude = static_cast<u16>(rand(0, 65535));
        const u16 p[8] = {0, 0, 0, 0, period, amplitude, 0, 0};
        setParams(p);
        LFOPhase[Track] = phase;
        // Periods below 4 count as 4. At phase 3 of 4 the sine is -1, so the stereo delay gets
        // -amplitude and the flange, which takes the magnitude, +amplitude.
        const double s = test::refSine(phase, std::max<u16>(period, 4));
        FxStereoDelayLfo(Track, &TrackSettings[Track], 0);
        EXPECT_EQ(LFOOffset[Track], static_cast<s32>(std::nearbyint(s * amplitude)));
        EXPECT_EQ(LFOPhase[Track], phase + 1);
        // The first LFO call advanced the phase, so it is set back for the second to see the same
        // point of the sine.
        LFOPhase[Track] = phase;
        FxFlangeLfo(Track, &TrackSettings[Track], 0);
        EXPECT_EQ(LFOOffset[Track], static_cast<s32>(std::nearbyint(std::abs(s) * amplitude)));
    }
    StopPlay(); // the LFOs start again from phase 0
    EXPECT_EQ(LFOPhase[Track], 0u);
    EXPECT_EQ(LFOOffset[Track], 0);
}

// ---- Edge cases ----

TEST_F(TrackFxDspTest, DelayOfNoTicksReadsTheCurrentFrame) {
    useRing(1000, 100);
    const u16 p[8] = {0, 64, 32, 0, 0, 0, 0, 0};
    setParams(p);
    RingSim ring(1000);
    ring.x(5, 0) = 25600;
    ring.x(5, 1) = -25600;
    s32 out[2] = {1, 1};
    // Without a delay the routine reads the frame it then writes: 25600 * 64 / 128 = 12800 goes to
    // the output, and 25600 * 32 / 128 = 6400 is fed back into the ring.
    FxDelay(Track, 1, 5, ring.base() + 10, out);
    EXPECT_EQ(out[0], 1 + 12800);
    EXPECT_EQ(out[1], 1 - 12800);
    EXPECT_EQ(ring.x(5, 0), 25600 + 6400);
    EXPECT_EQ(ring.x(5, 1), -25600 - 6400);
}

TEST_F(TrackFxDspTest, DelaysAreCappedByTheRing) {
    struct Case {
        u8 slot;
        u16 p0;
        u32 spt, rate, length, fpb, expected;
    };
    // Delay 128 ticks of 882 frames, 5292-frame buffers at 44100 Hz: 42336 - 5292. Flange 100 at 22050
    // Hz: 50.
    const Case cases[] = {{1, 128, 882, 44100, 42336, 5292, 37044},
                          {4, 100, 882, 22050, 22050, 441, 50},
                          {1, 65535, 65535, 44100, 42336, 5292, 37044},
                          {4, 65535, 882, 96000, 96000, 1000, 95000}};
    for (const Case& c : cases) {
        useRing(c.length, c.fpb);
        SamplesPerTick.store(c.spt);
        MixFreq = c.rate;
        LFOOffset[Track] = 0;
        const u16 p[8] = {c.p0, 127, 0, 0, 0, 0, 0, 0};
        setParams(p);
        RingSim ring(c.length);
        const u32 pos = c.length - 1;
        // One impulse stands exactly the expected delay behind the last frame of an otherwise
        // silent ring, so a delay wrong by a single frame gives 0.
        ring.x(s64{pos} - c.expected, 0) = 1 << 20;
        s32 out[2] = {};
        TrackEffectProcs[c.slot](Track, 1, pos, ring.base() + u64{pos} * 2, out);
        EXPECT_NE(out[0], 0) << "slot " << int(c.slot) << " delay " << c.expected;
    }
}

TEST_F(TrackFxDspTest, StereoDelayWithoutLfoPutsOneSignalOnBothSides) {
    useRing(1000, 100);
    SamplesPerTick.store(10);
    const u16 p[8] = {1, 100, 0, 0, 96, 0, 0, 0};
    setParams(p);
    LFOOffset[Track] = 0;
    RingSim ring(1000);
    ring.x(0, 0) = 30000;
    ring.x(0, 1) = -10000;
    s32 out[2] = {};
    FxStereoDelay(Track, 1, 10, ring.base() + 20, out);
    EXPECT_EQ(out[0], out[1]);
    // One tick of 10 frames back lies frame 0, whose sides average to (30000 - 10000) / 2 = 10000.
    // With no LFO offset each side's gain is (128 * 100) >> 8 = 50.
    EXPECT_EQ(out[0], (10000 * 50) >> 6);
}

TEST_F(TrackFxDspTest, DistortionAtItsDefaults) {
    RecalcTrackEffect(Track, -1);
    u16 p[8] = {63, 48, 16, 0, 0, 0, 0, 0};
    setParams(p);
    SwitchTrackEffect(Track, 6, true);
    EXPECT_EQ(TrackSettings[Track].EffectParams[3], 361);
    EXPECT_EQ(TrackSettings[Track].EffectParams[4], 8230);
    s32 in[2] = {10000 * 256, -10000 * 256};
    s32 out[2] = {};
    FxDistortion(Track, 1, 0, in, out);
    // The input is 10000 after the shift by 8. Its excess over the threshold 8230 is 1770, reduced
    // to (1770 * 16) >> 7 = 221; 8451 * 361 gives 3050811. Working on the magnitude makes the
    // negative side an exact mirror.
    EXPECT_EQ(out[0], 3050811);
    EXPECT_EQ(out[1], -3050811);
}

TEST_F(TrackFxDspTest, AnalogFilterCutoffIsLoweredToAQuarterOfTheRate) {
    MixFreq = 22050;
    const u16 p[8] = {0, 11000, 32, 0, 96, 0, 0, 0};
    setParams(p);
    FxAnalogFilterTick(Track, &TrackSettings[Track], 0);
    // 22050 / 4 = 5512.5, truncated. The tick writes the lowered cutoff back into the track's own
    // parameters.
    EXPECT_EQ(TrackSettings[Track].EffectParams[1], 5512);
}

TEST_F(TrackFxDspTest, ExtremeValuesFromAFileGiveFiniteBoundedOutput) {
    useRing(4410, 441);
    MixFreq = 44100;
    SamplesPerTick.store(441);
    // Analog Filter with resonance and LFO amplitude at 65535: the tick keeps Q below 1.
    const u16 analog[8] = {0, 65535, 65535, 0, 2, 65535, 0, 0};
    setParams(analog);
    RingSim ring(4410);
    // A loud square wave, 64 frames low and 64 high, gives the resonance strong edges to ring on.
    for (u32 i = 0; i < 4410; ++i) ring.x(i, 0) = ring.x(i, 1) = (i & 64) ? 1 << 24 : -(1 << 24);
    std::vector<s32> out(882);
    // 200 ticks of 441 frames go round the ring 20 times. The filter writes its output back into
    // the ring, so it is fed its own result on each lap.
    for (int tick = 0; tick < 200; ++tick) {
        FxAnalogFilterTick(Track, &TrackSettings[Track], 0);
        FxAnalogFilter(Track, 441, (tick % 10) * 441u, ring.base() + (tick % 10) * 882u, out.data());
    }
    const TAnalogFilterState& s = AnalogFilterStates[Track];
    EXPECT_TRUE(std::isfinite(s.LowL) && std::isfinite(s.BandL) && s.Q < 1.0);
    EXPECT_LT(std::abs(s.LowL), 1e12);
    // A state that went wrong (written from outside) starts again from silence.
    AnalogFilterStates[Track].BandR = std::nan("");
    FxAnalogFilter(Track, 441, 0, ring.base(), out.data());
    EXPECT_TRUE(std::isfinite(AnalogFilterStates[Track].BandR));
    // Filter with resonance 65535: finite taps.
    const u16 filter[8] = {2, 4000, 65535, 4000, 0, 0, 0, 0};
    SwitchTrackEffect(Track, 3);
    setParams(filter);
    RecalcTrackEffect(Track, -1);
    EXPECT_EQ(FIRKernelRate[Track], 44100u);
}

TEST_F(TrackFxDspTest, FilterAfterTheWrapReadsTheRingsTail) {
    FilterLength = 12;
    useRing(1000, 100);
    const u16 p[8] = {0, 4000, 32, 4000, 0, 0, 0, 0};
    SwitchTrackEffect(Track, 3);
    setParams(p);
    RecalcTrackEffect(Track, -1);
    RingSim ring(1000);
    // A ramp gives each frame its own value, so reading a wrong frame changes the sum.
    for (u32 i = 0; i < 1000; ++i) ring.x(i, 0) = ring.x(i, 1) = static_cast<s32>(i * 4096);
    s32 out[2] = {};
    // At position 0 the taps reach back 24 frames, all of them before the ring's start.
    FxFilter(Track, 1, 0, ring.base(), out);
    s32 ref[2] = {};
    test::refFilter(ring, FIRKernels[Track], 12, 0, 1, ref);
    EXPECT_EQ(out[0], ref[0]);
    EXPECT_EQ(ring.base()[-2], ring.x(999, 0)); // the tail copied in front
}

} // namespace
} // namespace qv2
