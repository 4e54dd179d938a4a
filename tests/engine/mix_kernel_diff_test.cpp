// The fast mix routines against the per-frame reference, over random voices, loops, steps, directions, ramps,
// store and add flags and chunk splits: identical buffers and identical voice state after every call.
#include <gtest/gtest.h>

#include <random>

#include "mix_fixture.h"

namespace qv2::test {
namespace {

// The one source of chance in these tests. With a fixed seed a failing case number can be run
// again, but uniform_int_distribution is not specified bit for bit, so another standard library
// may draw other scenarios from the same seed.
class Random {
public:
    explicit Random(uint64_t seed) : rng_(seed) {}
    // Both ends are included, and lo must not exceed hi.
    int64_t between(int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng_); }
    uint32_t word() { return static_cast<uint32_t>(rng_()); }
    bool chance(int percent) { return between(1, 100) <= percent; }

private:
    std::mt19937_64 rng_;
};

void FillRandom(SampleBlock& block, const RefFormat& format, uint32_t frames, Random& r) {
    // Counts elements, not frames: a stereo frame has two. The block keeps the low 8 or 16 bits of
    // each word, so the full sample range occurs, and an empty sample writes nothing.
    for (uint32_t e = 0; e < frames * static_cast<uint32_t>(format.channels); ++e) {
        block.set(e, static_cast<int32_t>(r.word()));
    }
}

// One voice with its loop and the way its frames are cut into calls. The chunks add up to
// totalFrames, and the two flag lists run parallel to them. The voice's Data stays null here,
// since each test points it at its own block.
struct Scenario {
    uint32_t length;
    uint32_t mode, loopStart, loopEnd;
    TVoice voice;
    uint32_t totalFrames;
    std::vector<uint32_t> chunks;
    std::vector<uint8_t> addTrack, addOutput;
};

// A quarter of the samples have 0 to 3 frames, fewer than one four-frame step of the wide kernels,
// and 0 is the empty sample. A length of 5000 lets many voices run through a whole scenario
// without meeting an end.
uint32_t RandomLength(Random& r) {
    switch (r.between(0, 3)) {
    case 0: return static_cast<uint32_t>(r.between(0, 3));
    case 1: return static_cast<uint32_t>(r.between(4, 64));
    case 2: return static_cast<uint32_t>(r.between(65, 400));
    default: return 5000;
    }
}

void RandomStep(Random& r, TVoice& v) {
    switch (r.between(0, 5)) {
    case 0:
        v.StepInt = 0;
        v.StepFrac = r.word();
        break; // below 1
    case 1:
        v.StepInt = 1;
        v.StepFrac = 0;
        break; // exactly 1
    case 2:
        v.StepInt = static_cast<uint16_t>(r.between(1, 3));
        v.StepFrac = r.word();
        break; // above 1
    case 3:
        v.StepInt = static_cast<uint16_t>(r.between(4, 32));
        v.StepFrac = r.word();
        break;
    case 4:
        v.StepInt = static_cast<uint16_t>(r.between(33, 40));
        v.StepFrac = r.word();
        break; // beyond the cap
    default:
        v.StepInt = 0;
        // The shift leaves at most 4095 of 2^32, less than a millionth of a frame per output
        // frame, so the voice stays on the same source frame for a whole call.
        v.StepFrac = r.chance(50) ? 0 : r.word() >> 20;
        break; // still or crawling
    }
}

// Unity is 65536, so 262143 is just under four times unity. A gain of 0 matters as well: the
// output is silent, but the position and ramp must still advance as in the reference.
int32_t RandomGain(Random& r) {
    switch (r.between(0, 3)) {
    case 0: return static_cast<int32_t>(r.between(-70000, 70000));
    case 1: return static_cast<int32_t>(r.between(-262143, 262143)); // over-unity volumes
    case 2: return 0;
    default: return static_cast<int32_t>(r.word()); // anything a record can hold
    }
}

void RandomRamp(Random& r, TVoice& v) {
    // Half of the voices keep a ramp length of 0 and so have no ramp.
    if (r.chance(50)) return;
    // Up to 700 frames against at most 600 in a scenario, so some ramps end in the middle of a
    // call and others are still running when the scenario ends.
    v.RampLength = static_cast<uint32_t>(r.between(1, 700));
    const bool huge = r.chance(10);
    // The ramp steps are unsigned, and the Down flags carry the direction. One ramp in ten gets
    // steps of any size, to drive the gain past the range of its integer, where both sides must
    // still agree.
    v.RampStepLeft = huge ? r.word() : static_cast<uint32_t>(r.between(0, 300));
    v.RampStepRight = huge ? r.word() : static_cast<uint32_t>(r.between(0, 3));
    v.RampStepLeftFrac = r.word();
    v.RampStepRightFrac = r.word();
    v.RampLeftDown = static_cast<uint8_t>(r.between(0, 1));
    v.RampRightDown = static_cast<uint8_t>(r.between(0, 1));
}

// Draws a voice and loop that may be malformed on purpose, then cuts the frames into calls. Each
// value comes from one shared sequence, so adding, removing or reordering a draw changes all that
// follow for the same seed.
Scenario RandomScenario(Random& r) {
    Scenario s{};
    s.length = RandomLength(r);
    s.mode = static_cast<uint32_t>(r.between(0, 3)); // 3: an unknown mode plays without loop
    // Loop points may lie up to 4 frames past the data, so the routines have to cope with them
    // without reading there.
    s.loopStart = static_cast<uint32_t>(r.between(0, s.length + 4));
    s.loopEnd = static_cast<uint32_t>(r.between(0, s.length + 4));
    // Most reversed loops are put in order, but about a third of them stay reversed so that this
    // input is covered too.
    if (r.chance(70) && s.loopStart > s.loopEnd) std::swap(s.loopStart, s.loopEnd);

    TVoice& v = s.voice;
    switch (r.between(0, 5)) {
    case 0: v.PositionInt = static_cast<uint32_t>(r.between(s.length + 1, s.length + 40)); break;
    // A negative position wraps when stored as unsigned: -1 becomes 0xFFFFFFFF. Position s.length,
    // which the default case can draw, is one past the last frame.
    case 1: v.PositionInt = static_cast<uint32_t>(r.between(-40, -1)); break;
    case 2: v.PositionInt = r.word(); break;
    default: v.PositionInt = static_cast<uint32_t>(r.between(0, s.length)); break;
    }
    v.PositionFrac = r.chance(30) ? 0 : r.word();
    RandomStep(r, v);
    // All eight bits are random, so backward playing is mixed with flags that the routines must
    // leave as the reference does.
    v.Flags = static_cast<uint8_t>(r.word() & 0xFF);
    v.GainLeft = RandomGain(r);
    v.GainRight = RandomGain(r);
    v.GainLeftFrac = r.word();
    v.GainRightFrac = r.word();
    RandomRamp(r, v);

    s.totalFrames = static_cast<uint32_t>(r.between(1, 600));
    for (uint32_t done = 0; done < s.totalFrames;) {
        const auto rest = static_cast<int64_t>(s.totalFrames - done);
        // `rest` is at least 1 inside the loop, so each chunk has a frame and the last one ends
        // exactly at totalFrames. One-frame calls are made more frequent because they restart the
        // routine at each frame.
        const auto n = static_cast<uint32_t>(r.chance(20) ? 1 : r.between(1, rest));
        s.chunks.push_back(n);
        s.addTrack.push_back(static_cast<uint8_t>(r.between(0, 1)));
        s.addOutput.push_back(static_cast<uint8_t>(r.between(0, 1)));
        done += n;
    }
    return s;
}

// Runs `body(n, scenario, block, r)` on `count` random scenarios of the routine's format, each with a block
// of random sample data, until the first fatal failure.
template <class Body>
void ForEachScenario(const RoutineCase& rc, uint64_t seed, int count, Body body) {
    Random r(seed);
    // A failed ASSERT inside the body returns only from the body, so the loop itself has to look
    // for the failure and stop.
    for (int n = 0; n < count && !::testing::Test::HasFatalFailure(); ++n) {
        const Scenario s = RandomScenario(r);
        SampleBlock block(rc.format, s.length);
        FillRandom(block, rc.format, s.length, r);
        // The body gets the same generator, so whatever it draws also shifts the scenarios after
        // it.
        body(n, s, block, r);
    }
}

class MixKernelDifferential : public KernelTest {};

TEST_P(MixKernelDifferential, MatchesPerFrameReference) {
    const RoutineCase& rc = this->rc();
    // The seed depends on the routine but not on the kernel set, so all sets that can run face the
    // same scenarios, and a failure on one can be compared with the others.
    const uint64_t seed = 0x5eed0000u + static_cast<uint64_t>(GetParam().routine);
    ForEachScenario(rc, seed, 2500, [&](int n, const Scenario& s, SampleBlock& block, Random& r) {
        // Two values per frame. The noise put in below makes adding depend on what was there, and
        // makes a write outside the chunk show up in the final comparison.
        std::vector<int32_t> fastTrack(2 * s.totalFrames), fastOut(2 * s.totalFrames);
        for (auto& x : fastTrack) x = static_cast<int32_t>(r.word());
        for (auto& x : fastOut) x = static_cast<int32_t>(r.word());
        std::vector<int32_t> refTrack = fastTrack, refOut = fastOut;

        TVoice fast = s.voice, ref = s.voice;
        // Both voices must share one block, because SameVoice also compares the bytes of the Data
        // pointer.
        fast.Data = ref.Data = block.data();
        uint32_t at = 0;
        // A null Data means that the voice has ended. Testing the fast voice alone is enough,
        // since the two were found identical after the previous chunk.
        for (std::size_t k = 0; k < s.chunks.size() && fast.Data != nullptr; ++k) {
            TMixCall fc = MakeCall(fastTrack.data() + 2 * at, fastOut.data() + 2 * at, s.chunks[k], s.length,
                                   s.mode, s.loopStart, s.loopEnd);
            fc.TrackHasData = s.addTrack[k];
            fc.AddToOutput = s.addOutput[k];
            // Copied after the flags are set and before the routine runs, so only the buffer
            // pointers differ between the two calls.
            TMixCall rcall = fc;
            rcall.TrackPos = refTrack.data() + 2 * at;
            rcall.OutputPos = refOut.data() + 2 * at;
            const TVoice before = fast;
            rc.routine(&fast, &fc);
            ReferenceMix(rc.format, ref, rcall);
            // Checked after each chunk, so that the message names the first call that went wrong
            // and not a later consequence of it.
            ASSERT_TRUE(SameVoice(fast, ref))
                << rc.name << " case " << n << " chunk " << k << "\n  before " << DescribeVoice(before)
                << "\n  fast   " << DescribeVoice(fast) << "\n  ref    " << DescribeVoice(ref)
                << "\n  length " << s.length << " mode " << s.mode << " loop " << s.loopStart << ".."
                << s.loopEnd << " frames " << s.chunks[k];
            // The unary plus passes a copy of each field, since the assertion takes its arguments
            // by reference.
            ASSERT_EQ(+fc.Frames, +rcall.Frames) << rc.name << " case " << n << " chunk " << k;
            // The two buffers have different addresses, so the pointers are compared as distances
            // from their own starts.
            ASSERT_EQ(fc.TrackPos - fastTrack.data(), rcall.TrackPos - refTrack.data())
                << rc.name << " case " << n << " chunk " << k;
            at += s.chunks[k];
        }
        // Whole buffers are compared, so frames after the end of the voice are covered as well.
        ASSERT_EQ(fastTrack, refTrack) << rc.name << " case " << n;
        ASSERT_EQ(fastOut, refOut) << rc.name << " case " << n;
    });
}

// One call or many: the same frames and the same voice afterwards, wherever the chunks are cut.
TEST_P(MixKernelDifferential, ChunkSplitsDoNotChangeTheResult) {
    const RoutineCase& rc = this->rc();
    const uint64_t seed = 0xc0ffee00u + static_cast<uint64_t>(GetParam().routine);
    ForEachScenario(rc, seed, 1000, [&](int n, const Scenario& s, SampleBlock& block, Random&) {
        // One flag serves the whole call and all its parts, otherwise the two runs would not be
        // asked for the same thing.
        const uint8_t addTrack = s.addTrack[0];
        // Chunks after the voice's end are never mixed, so they keep their 7 and 3. The single
        // call must leave the same values there.
        std::vector<int32_t> whole(2 * s.totalFrames, 7), split(2 * s.totalFrames, 7);
        std::vector<int32_t> wholeOut(2 * s.totalFrames, 3), splitOut(2 * s.totalFrames, 3);

        TVoice one = s.voice;
        one.Data = block.data();
        // Copied before the first run, so both runs start from the same record.
        TVoice many = one;
        TMixCall c =
            MakeCall(whole.data(), wholeOut.data(), s.totalFrames, s.length, s.mode, s.loopStart, s.loopEnd);
        c.TrackHasData = addTrack;
        c.AddToOutput = 1;
        rc.routine(&one, &c);

        uint32_t at = 0;
        for (std::size_t k = 0; k < s.chunks.size() && many.Data != nullptr; ++k) {
            TMixCall part = MakeCall(split.data() + 2 * at, splitOut.data() + 2 * at, s.chunks[k], s.length,
                                     s.mode, s.loopStart, s.loopEnd);
            part.TrackHasData = addTrack;
            part.AddToOutput = 1;
            rc.routine(&many, &part);
            at += s.chunks[k];
        }
        ASSERT_TRUE(SameVoice(one, many))
            << rc.name << " case " << n << "\n  one  " << DescribeVoice(one) << "\n  many "
            << DescribeVoice(many) << "\n start " << DescribeVoice(s.voice) << " len " << s.length << " mode "
            << s.mode << " loop " << s.loopStart << ".." << s.loopEnd << " step " << s.voice.StepInt << "."
            << s.voice.StepFrac << " chunks " << s.chunks.size() << " total " << s.totalFrames;
        ASSERT_EQ(whole, split) << rc.name << " case " << n;
        ASSERT_EQ(wholeOut, splitOut) << rc.name << " case " << n;
    });
}

// Gains at the edge of what the four-frame kernels take (±2^23, 128 times unity), and ramps that cross it:
// the fast path must hand such runs to the scalar loop at exactly the right gain.
TEST_P(MixKernelDifferential, GainsAtTheWideKernelLimitMatchReference) {
    const RoutineCase& rc = this->rc();
    // 2^23 is 8388608, and 8388608 / 65536 = 128.
    constexpr int32_t limit = 1 << 23;
    constexpr uint32_t length = 300;
    SampleBlock block(rc.format, length);
    Random r(77);
    FillRandom(block, rc.format, length, r);
    struct Case {
        int32_t gain;
        uint32_t rampInt;
        uint8_t down;
    };
    // The first four gains sit on or next to a limit without a ramp. The other four start 20 away
    // and move by 1 a frame, so they cross a limit about a third of the way through the 64 frames:
    // two leave the range and two enter it.
    for (const Case c :
         {Case{limit - 1, 0, 0}, Case{limit, 0, 0}, Case{-limit, 0, 0}, Case{-limit - 1, 0, 0},
          Case{limit - 20, 1, 0}, Case{-limit + 20, 1, 1}, Case{limit + 20, 1, 1}, Case{-limit - 20, 1, 0}}) {
        // The right gain mirrors the left, and below it also ramps the opposite way, so both
        // channels meet their limits at about the same time, one at each sign.
        TVoice fast = MakeVoice(block.data(), 0, 0, 1, 0x12345678u, c.gain, -c.gain);
        // The fraction is just short of a carry, so the true gain lies almost a whole unit above
        // its integer part.
        fast.GainLeftFrac = fast.GainRightFrac = 0xFFFFFFF0u;
        if (c.rampInt != 0) {
            // Longer than the 64 frames, so the ramp does not end within the call and the crossing
            // is its only change.
            fast.RampLength = 100;
            fast.RampStepLeft = fast.RampStepRight = c.rampInt;
            fast.RampLeftDown = c.down;
            fast.RampRightDown = static_cast<uint8_t>(1 - c.down);
        }
        TVoice ref = fast;
        std::vector<int32_t> fastTrack(2 * 64, 1), refTrack(2 * 64, 1);
        // Only the track buffer is mixed here. At a step of about 1.07, 64 frames cover some 69
        // source frames, far from the loop end at 300, so looping cannot hide a gain difference.
        TMixCall fc = MakeCall(fastTrack.data(), nullptr, 64, length, 1, 0, length);
        TMixCall rcall = MakeCall(refTrack.data(), nullptr, 64, length, 1, 0, length);
        rc.routine(&fast, &fc);
        ReferenceMix(rc.format, ref, rcall);
        EXPECT_EQ(fastTrack, refTrack) << rc.name << " gain " << c.gain;
        EXPECT_TRUE(SameVoice(fast, ref)) << rc.name << " gain " << c.gain;
    }
}

// Eight routines on three kernel sets make 24 cases for each test, with names such as
// MixMono8_Avx2. Those the processor cannot run are reported as skipped.
INSTANTIATE_TEST_SUITE_P(Routines, MixKernelDifferential, ::testing::ValuesIn(KernelCases()), KernelCaseName);

} // namespace
} // namespace qv2::test
