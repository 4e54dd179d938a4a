// Edge cases of the mix routines with known answers: where a sample stops, how loops wrap and turn, what
// linear interpolation gives between frames, where a misplaced voice restarts, how ramps end, and the call
// contract.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

#include "mix_fixture.h"

namespace qv2::test {
namespace {

constexpr int32_t Untouched = 0x5A5A5A5A;

// A sample whose frame k holds value(k) in every channel, mixed at a gain that passes values through
// unchanged (1 for 8-bit data, 256 for 16-bit data, whose products are shifted right by 8).
struct Rig {
    const RoutineCase& rc;
    SampleBlock block;
    uint32_t length;
    std::vector<int32_t> track;

    template <class Value>
    Rig(const RoutineCase& r, uint32_t frames, Value value)
        : rc(r), block(r.format, frames), length(frames), track(2 * 4096, Untouched) {
        for (uint32_t k = 0; k < frames; ++k) {
            for (int ch = 0; ch < r.format.channels; ++ch) block.set(k * r.format.channels + ch, value(k));
        }
    }
    int32_t unity() const { return rc.format.bytesPerSample == 1 ? 1 : 256; }
    TVoice voice(uint32_t pos, uint16_t stepInt, uint32_t stepFrac = 0) {
        return MakeVoice(block.data(), pos, 0, stepInt, stepFrac, unity(), unity());
    }
    TMixCall call(uint32_t frames, uint32_t mode = 0, uint32_t loopStart = 0, uint32_t loopEnd = 0) {
        return MakeCall(track.data(), nullptr, frames, length, mode, loopStart, loopEnd);
    }
    int32_t left(std::size_t frame) const { return track[2 * frame]; }
    int32_t right(std::size_t frame) const { return track[2 * frame + 1]; }
};

int32_t Distinct(uint32_t k) {
    return static_cast<int32_t>(k % 100) + 1;
}

class MixEdge : public KernelTest {};

TEST_P(MixEdge, WithoutLoopStopsExactlyAfterTheLastFrame) {
    struct Case {
        uint16_t stepInt;
        uint32_t stepFrac;
        uint32_t produced;
    };
    for (const Case c : {Case{1, 0, 10}, Case{0, 0x80000000u, 20}, Case{3, 0, 4}}) {
        Rig rig(rc(), 10, Distinct);
        TVoice v = rig.voice(0, c.stepInt, c.stepFrac);
        TMixCall call = rig.call(32);
        rc().routine(&v, &call);
        EXPECT_TRUE(v.Data == nullptr);
        EXPECT_EQ(+call.Frames, 32 - c.produced) << "frames not produced";
        EXPECT_EQ(+call.TrackPos, rig.track.data() + 2 * c.produced) << "the frame at which the sample ended";
        EXPECT_NE(rig.left(c.produced - 1), Untouched);
        EXPECT_EQ(rig.left(c.produced), Untouched) << "nothing written after the end";
    }
    // Backwards it runs while above frame 0: frame 0 itself is not played.
    Rig rig(rc(), 10, Distinct);
    TVoice v = rig.voice(9, 1);
    v.Flags = QV2_VOICE_BACKWARDS;
    TMixCall call = rig.call(32);
    rc().routine(&v, &call);
    EXPECT_TRUE(v.Data == nullptr);
    EXPECT_EQ(+call.Frames, 32u - 9u);
    for (uint32_t k = 0; k < 9; ++k) EXPECT_EQ(rig.left(k), Distinct(9 - k));
}

TEST_P(MixEdge, OneFrameForwardLoopRepeatsWithoutDrift) {
    for (const uint16_t step : {1, 3, 32}) {
        Rig rig(rc(), 12, Distinct);
        TVoice v = rig.voice(0, step);
        TMixCall call = rig.call(2000, 1, 5, 6);
        rc().routine(&v, &call);
        ASSERT_TRUE(v.Data != nullptr);
        EXPECT_EQ(+call.Frames, 0u);
        // Until the position first reaches the loop it plays its way there; then it stays on frame 5.
        for (std::size_t k = 5; k < 2000; ++k)
            ASSERT_EQ(rig.left(k), Distinct(5)) << "step " << step << " frame " << k;
        EXPECT_EQ(+v.PositionInt, 5u);
        EXPECT_EQ(+v.PositionFrac, 0u);
    }
}

TEST_P(MixEdge, PingPongTurnsAtBothEnds) {
    Rig rig(rc(), 8, [](uint32_t k) { return static_cast<int32_t>(k) + 1; });
    TVoice v = rig.voice(0, 1);
    TMixCall call = rig.call(20, 2, 2, 6);
    rc().routine(&v, &call);
    // The overshoot is not reflected: the frame at the loop end is played once at each turn.
    const int played[20] = {0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 3, 4, 5, 6, 5, 4, 3, 2, 3};
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(rig.left(static_cast<std::size_t>(k)), played[k] + 1) << "frame " << k;
    EXPECT_EQ(v.Flags & QV2_VOICE_BACKWARDS, 0);
    EXPECT_EQ(+v.PositionInt, 4u);

    // Playing backwards from below the loop start, it runs to frame 0 and stops instead of turning.
    Rig below(rc(), 8, Distinct);
    TVoice b = below.voice(1, 1);
    b.Flags = QV2_VOICE_BACKWARDS;
    TMixCall bc = below.call(10, 2, 2, 6);
    rc().routine(&b, &bc);
    EXPECT_TRUE(b.Data == nullptr);
    EXPECT_EQ(+bc.Frames, 9u);
}

TEST_P(MixEdge, PingPongOvershootPastTheEndReadsSilenceAndIsKept) {
    Rig rig(rc(), 8, Distinct);
    TVoice v = rig.voice(7, 3);
    TMixCall call = rig.call(3, 2, 2, 8);
    rc().routine(&v, &call);
    // 7 -> 10 turns; frame 10 lies beyond the sample and reads as silence; then 7, 4.
    EXPECT_EQ(rig.left(1), 0);
    EXPECT_EQ(rig.left(2), Distinct(7));
    // A chunk that ends right after the turn leaves the voice beyond the sample; the next chunk goes on from
    // there.
    TVoice w = rig.voice(7, 3);
    TMixCall first = rig.call(1, 2, 2, 8);
    rc().routine(&w, &first);
    EXPECT_EQ(+w.PositionInt, 10u);
    TMixCall second = MakeCall(rig.track.data() + 2, nullptr, 1, 8, 2, 2, 8);
    rc().routine(&w, &second);
    EXPECT_EQ(rig.left(1), 0);
    EXPECT_EQ(+w.PositionInt, 7u);
}

TEST_P(MixEdge, VoiceBeyondTheSampleRestartsAtFrameZero) {
    for (const uint32_t pos : {15u, 0xFFFFFFFFu, 0x80000000u}) {
        Rig rig(rc(), 10, Distinct);
        TVoice v = rig.voice(pos, 1);
        TMixCall call = rig.call(3);
        rc().routine(&v, &call);
        EXPECT_EQ(rig.left(0), Distinct(0)) << pos;
        EXPECT_EQ(rig.left(2), Distinct(2)) << pos;
        EXPECT_EQ(+v.PositionInt, 3u);
    }
}

TEST_P(MixEdge, StoresAddsAndAddsIntoTheOutput) {
    Rig rig(rc(), 10, Distinct);
    std::vector<int32_t> out(8, 1000);
    for (const uint8_t add : {0, 1}) {
        std::fill(rig.track.begin(), rig.track.end(), 500);
        TVoice v = rig.voice(0, 1);
        TMixCall call = rig.call(4);
        call.TrackHasData = add;
        call.AddToOutput = 1;
        call.OutputPos = out.data();
        rc().routine(&v, &call);
        EXPECT_EQ(rig.left(3), (add != 0 ? 500 : 0) + Distinct(3));
        EXPECT_EQ(rig.right(3), (add != 0 ? 500 : 0) + Distinct(3));
    }
    EXPECT_EQ(out[6], 1000 + 2 * Distinct(3));
    EXPECT_EQ(out[7], 1000 + 2 * Distinct(3));
}

// Voices are mixed in place in the packed track records, where their fields sit at odd alignments; the call
// record is packed too and may sit at any address (an extension's).
TEST_P(MixEdge, MixesAVoiceInPlaceInItsTrackRecord) {
    Rig rig(rc(), 10, Distinct);
    auto tracks = std::make_unique<TTrackVoices[]>(2);
    TVoice* v = &tracks[1].Voices[3];
    *v = rig.voice(2, 1);
    alignas(8) unsigned char callStorage[sizeof(TMixCall) + 1];
    auto* call = new (callStorage + 1) TMixCall(rig.call(20));
    rc().routine(v, call);
    EXPECT_TRUE(v->Data == nullptr);
    EXPECT_EQ(+call->Frames, 12u);
    EXPECT_EQ(rig.left(7), Distinct(9));
}

INSTANTIATE_TEST_SUITE_P(Routines, MixEdge, ::testing::ValuesIn(KernelCases()), KernelCaseName);

// Linear interpolation stepping 0.5 gives every second frame the mean of two neighbours, rounded towards
// minus infinity (past the last frame the neighbour is silence).
TEST(MixLinear, HalfStepGivesTheFloorMean) {
    const int32_t values[] = {-3, 4, 2, -5, 7, -32768, 32767};
    for (const RoutineCase& rc : {Routines[6], Routines[7], Routines[4]}) {
        const bool wide = rc.format.bytesPerSample == 2;
        Rig rig(rc, 7,
                [&](uint32_t k) { return wide || (values[k] > -128 && values[k] < 128) ? values[k] : 1; });
        auto at = [&](uint32_t k) {
            return k >= 7 ? 0 : (wide || (values[k] > -128 && values[k] < 128) ? values[k] : 1);
        };
        TVoice v = rig.voice(0, 0, 0x80000000u);
        TMixCall call = rig.call(14);
        rc.routine(&v, &call);
        for (uint32_t k = 0; k < 7; ++k) {
            EXPECT_EQ(rig.left(2 * k), at(k)) << rc.name;
            const int32_t sum = at(k) + at(k + 1);
            const int32_t floorMean = sum >= 0 ? sum / 2 : -((-sum + 1) / 2);
            EXPECT_EQ(rig.left(2 * k + 1), floorMean) << rc.name << " between " << k << " and " << k + 1;
        }
    }
}

// A ramp of n frames steps the gains n times and then holds them: the target is reached after n frames up to
// the 32-bit fraction, whichever way the call is cut.
TEST(MixRamp, ReachesItsTargetAfterExactlyNFrames) {
    const RoutineCase& rc = Routines[2]; // MixMono16: a sample of 256 at gain g gives g
    constexpr uint32_t n = 7;
    constexpr int64_t target = 50001;
    const uint64_t step = (static_cast<uint64_t>(target) << 32) / n; // as FloatToFixed64 truncates
    for (const bool down : {false, true}) {
        for (const uint32_t cut : {20u, 1u, 3u, 7u}) {
            Rig rig(rc, 64, [](uint32_t) { return 256; });
            TVoice v = rig.voice(0, 1);
            v.GainLeft = v.GainRight = down ? static_cast<int32_t>(target) : 0;
            v.RampLength = n;
            v.RampStepLeft = v.RampStepRight = static_cast<uint32_t>(step >> 32);
            v.RampStepLeftFrac = v.RampStepRightFrac = static_cast<uint32_t>(step);
            v.RampLeftDown = v.RampRightDown = down ? 1 : 0;
            for (uint32_t at = 0; at < 20; at += cut) {
                TMixCall call =
                    MakeCall(rig.track.data() + 2 * at, nullptr, std::min(cut, 20 - at), 64, 1, 0, 64);
                rc.routine(&v, &call);
            }
            for (uint32_t k = 0; k < 20; ++k) {
                const uint64_t moved = step * std::min(k, n);
                const int64_t g = down ? ((target << 32) - static_cast<int64_t>(moved)) >> 32
                                       : static_cast<int64_t>(moved >> 32);
                ASSERT_EQ(rig.left(k), g) << "frame " << k << " cut " << cut << " down " << down;
            }
            EXPECT_EQ(+v.RampLength, 0u);
            const int64_t gain = (int64_t{v.GainLeft} << 32) + v.GainLeftFrac;
            const int64_t expected = down ? 0 : target << 32;
            EXPECT_LT(std::abs(gain - expected), int64_t{n}) << "within the 32-bit fraction, down " << down;
        }
    }
}

// Over-unity gains (louder samples, tracks and master than unity) overflow 32-bit products with 16-bit data.
TEST(MixGain, OverUnityProductsDoNotWrap) {
    struct Case {
        int rc;
        int32_t sample, gain, expected;
    };
    for (const Case c : {Case{2, -32768, 200000, -25600000}, Case{2, 32767, 262143, 33553280},
                         Case{0, -128, 262143, -33554304}, Case{3, 32767, -262143, -33553281}}) {
        Rig rig(Routines[c.rc], 4, [&](uint32_t) { return c.sample; });
        TVoice v = rig.voice(0, 1);
        v.GainLeft = c.gain;
        v.GainRight = -c.gain;
        TMixCall call = rig.call(2);
        Routines[c.rc].routine(&v, &call);
        EXPECT_EQ(rig.left(0), c.expected) << Routines[c.rc].name;
    }
}

// Runs of four frames and more are mixed in vector forms that are exact only within gain ranges (16-bit data
// at up to unity in one product); gains at and just past each bound, on full-scale samples, give the exact
// products in every frame.
TEST_P(MixEdge, GainsAtTheBoundsOfTheVectorFormsAreExact) {
    const bool wide = rc().format.bytesPerSample == 2;
    for (const int32_t sample : {wide ? -32768 : -128, wide ? 32767 : 127}) {
        for (const int32_t gain : {32767, 32768, 65534, 65535, 65536, -65535, -65536, -65537, (1 << 23) - 1,
                                   -(1 << 23), 1 << 23}) {
            Rig rig(rc(), 16, [&](uint32_t) { return sample; });
            TVoice v = rig.voice(0, 1);
            v.GainLeft = gain;
            v.GainRight = -gain;
            TMixCall call = rig.call(11);
            rc().routine(&v, &call);
            const int64_t product = int64_t{sample} * gain;
            const auto left = static_cast<int32_t>(wide ? product >> 8 : product);
            const auto right = static_cast<int32_t>(wide ? -product >> 8 : -product);
            for (std::size_t f = 0; f < 11; ++f) {
                ASSERT_EQ(rig.left(f), left) << rc().name << " sample " << sample << " gain " << gain;
                ASSERT_EQ(rig.right(f), right) << rc().name << " sample " << sample << " gain " << gain;
            }
        }
    }
}

} // namespace
} // namespace qv2::test
