// Mix kernels, private: the AVX2 kernel set's form of the commonest runs (mono data, interpolated), eight
// frames a step in 256-bit vectors: the low 128 bits hold frames 0..3, the high 128 bits frames 4..7. Lane
// for lane it gives the four-frame form's values (mix_simd.h): 16-bit data in the product gain form without a
// ramp and the split form with one, 8-bit data by one 32-bit multiply of each value with its gain's integer
// part (the exact product, which both forms compute, fits in 32 bits).
#pragma once

#if defined(__SSE2__) && defined(__x86_64__)

#include "engine/intrinsics.h"

#include <algorithm>

#include "engine/mix/mix_simd_gains.h"
#include "engine/mix/mix_simd_gather.h"
#include "engine/mix/mix_variants.h"

namespace qv2::mix::simd {

// Whether a run of the variant in the gain form G has the eight-frame form.
template <unsigned V, GainForm G>
inline constexpr bool HasEightFrameForm = !FormatTraits<Variant<V>::Format>::Stereo && Variant<V>::Linear &&
                                          (G == GainForm::Product || Variant<V>::Ramp);

// The pairs (s0, s1) of eight frames of mono data as 16-bit words, one pair per 32-bit lane.
template <SampleFormat F>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i loadMonoPairs(const void* data,
                                                                         const s64 (&p)[8]) {
    const auto* d = static_cast<const typename FormatTraits<F>::Elem*>(data);
    if constexpr (FormatTraits<F>::Wide) {
        const __m128i low = loadWords({d + p[0], d + p[1], d + p[2], d + p[3]});
        const __m128i high = loadWords({d + p[4], d + p[5], d + p[6], d + p[7]});
        return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
    } else {
        // The byte pairs put together in general registers, then sign-extended to words in one step.
        auto four = [&](int k) {
            return static_cast<long long>(u64{load<u16>(d + p[k])} | u64{load<u16>(d + p[k + 1])} << 16 |
                                          u64{load<u16>(d + p[k + 2])} << 32 |
                                          u64{load<u16>(d + p[k + 3])} << 48);
        };
        return _mm256_cvtepi8_epi16(_mm_set_epi64x(four(4), four(0)));
    }
}

// The pairs of eight frames of mono data read from two 16-byte windows, one per half (frames 0..3 from the
// first frame's index, frames 4..7 from the fifth's), by a byte shuffle: for a forward run whose step is
// small enough that four frames and the one after them fit in a window, in place of eight scalar reads.
//
// A lane's frame index within its window is j delta's integer part (j = 0..3, a constant of the run) plus
// the carry out of adding j delta's fraction to the window frame's fraction, and that carry is there exactly
// when the lane's fraction (kept in `frac`) came out below the window frame's.
template <SampleFormat F>
class WindowPairs {
    using Traits = FormatTraits<F>;
    // The frame bytes a lane takes, as shuffle indexes for frame index 0. 8-bit frames go to the high byte
    // of each word (a low byte of $80 reads as 0) and are shifted back down arithmetically: the sign
    // extension of the scalar form.
    static constexpr s32 Bytes0 = Traits::Wide ? 0x03020100 : 0x01800080;

public:
    static constexpr s64 FrameBytes = Traits::Wide ? 2 : 1;
    // What one more frame adds to a lane's shuffle indexes.
    static constexpr s32 BytesPerFrame = Traits::Wide ? 0x02020202 : 0x01000100;
    // The largest step that keeps frame 3 of a window and the one after it inside the 16 bytes: 3 delta + 1
    // frames past the window frame, below 15 bytes' worth.
    static constexpr Fix32 MaxDelta = Traits::Wide ? toFix(3) / 2 : toFix(4);

    // How many of a run's first `count` steps of 4 x `windows` frames read inside the sample's data: the last
    // window of the step at pos + 4 windows i delta starts at frame fixInt(pos + (4 windows i + 4 (windows -
    // 1)) delta) and may not pass the data's last byte.
    static u32 steps(const MixRun& run, u32 count, int windows) {
        const s64 lastStart = run.length - 16 / FrameBytes; // frames
        if (run.delta <= 0 || run.delta > MaxDelta || lastStart < 0 || count == 0) return 0;
        // Past 2^30 frames the bound is kept at 2^30 (the later steps read as the scalar form): no overflow.
        const Fix32 room =
            toFix(std::min(lastStart + 1, s64{1} << 30)) - run.pos - 4 * (windows - 1) * run.delta;
        if (room <= 0) return 0;
        const Fix32 advance = 4 * windows * run.delta;
        const s64 n = (room + advance - 1) / advance;
        return n >= count ? count : static_cast<u32>(n);
    }

    // The shuffle indexes of frame j (0..3) of a window. A step outside (0, MaxDelta] takes no window steps;
    // its indexes are those of the nearest step inside.
    static s32 laneBytes(int j, Fix32 delta) {
        return Bytes0 + static_cast<s32>(fixInt(j * std::clamp<Fix32>(delta, 0, MaxDelta))) * BytesPerFrame;
    }

    [[gnu::target("avx2"), gnu::always_inline]] explicit WindowPairs(Fix32 delta) {
        alignas(32) s32 bytes[8];
        for (int k = 0; k < 8; ++k) bytes[k] = laneBytes(k % 4, delta);
        bytes_ = _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes));
    }

    // The pairs of the step at pos, whose lanes' fractions are `frac`.
    [[gnu::target("avx2"), gnu::always_inline]] __m256i read(const void* data, Fix32 pos, Fix32 delta,
                                                             __m256i frac) const {
        const auto* d = static_cast<const u8*>(data);
        const __m128i* first = reinterpret_cast<const __m128i*>(d + fixInt(pos) * FrameBytes);
        const __m128i* second = reinterpret_cast<const __m128i*>(d + fixInt(pos + 4 * delta) * FrameBytes);
        const __m256i window = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(first)),
                                                       _mm_loadu_si128(second), 1);
        // Unsigned comparison of each lane's fraction with its window frame's (lane 0 of its half).
        const __m256i biased = _mm256_xor_si256(frac, _mm256_set1_epi32(static_cast<s32>(0x80000000u)));
        const __m256i carry = _mm256_cmpgt_epi32(_mm256_shuffle_epi32(biased, 0), biased);
        const __m256i index =
            _mm256_add_epi32(bytes_, _mm256_and_si256(carry, _mm256_set1_epi32(BytesPerFrame)));
        const __m256i picked = _mm256_shuffle_epi8(window, index);
        return Traits::Wide ? picked : _mm256_srai_epi16(picked, 8);
    }

private:
    __m256i bytes_;
};

// Eight frames into a buffer, stored or added.
template <bool Add>
[[gnu::target("avx2"), gnu::always_inline]] inline void putFrames(s32* at, __m256i frames) {
    auto* p = reinterpret_cast<__m256i*>(at);
    if constexpr (Add) frames = _mm256_add_epi32(_mm256_loadu_si256(p), frames);
    _mm256_storeu_si256(p, frames);
}

// The gains of eight frames and their products with the frames' values (one per lane): the product form of
// a run without a ramp, or the split form of a ramp, whose 32.32 gains are kept per frame as 64-bit lanes
// (frames 0, 1, 4, 5 in one vector and 2, 3, 6, 7 in the other, so that their integer parts come out in
// frame order).
template <unsigned V, GainForm G>
class EightGains {
    using Var = Variant<V>;

public:
    [[gnu::target("avx2"), gnu::always_inline]] explicit EightGains(const MixRun& run) {
        if constexpr (G == GainForm::Product && !Var::Wide) {
            left_[0] = _mm256_set1_epi32(gainInt(run.gainLeft));
            right_[0] = _mm256_set1_epi32(gainInt(run.gainRight));
        } else if constexpr (G == GainForm::Product) {
            left_[0] = _mm256_set1_epi32(productWeight<Var::Wide>(gainInt(run.gainLeft)));
            right_[0] = _mm256_set1_epi32(productWeight<Var::Wide>(gainInt(run.gainRight)));
        } else {
            left_[0] = frames(run.gainLeft, run.rampLeft, 0, 1, 4, 5);
            left_[1] = frames(run.gainLeft, run.rampLeft, 2, 3, 6, 7);
            right_[0] = frames(run.gainRight, run.rampRight, 0, 1, 4, 5);
            right_[1] = frames(run.gainRight, run.rampRight, 2, 3, 6, 7);
            stepLeft_ = _mm256_set1_epi64x(static_cast<s64>(8 * run.rampLeft));
            stepRight_ = _mm256_set1_epi64x(static_cast<s64>(8 * run.rampRight));
        }
    }

    // The left and right products of the eight values in v.
    [[gnu::target("avx2"), gnu::always_inline]] void scale(__m256i v, __m256i& l, __m256i& r) const {
        if constexpr (!Var::Wide && G == GainForm::Product) {
            // 8-bit values times gains within +-2^23: the exact products fit in 32 bits.
            l = _mm256_mullo_epi32(v, left_[0]);
            r = _mm256_mullo_epi32(v, right_[0]);
        } else if constexpr (!Var::Wide) {
            l = _mm256_mullo_epi32(v, intParts(left_));
            r = _mm256_mullo_epi32(v, intParts(right_));
        } else if constexpr (G == GainForm::Product) {
            // 16-bit values as the word pairs (v, v) with the weights (g >> 1, g - (g >> 1)).
            const __m256i words = _mm256_packs_epi32(v, v); // exact: the values lie within 16 bits
            const __m256i pairs = _mm256_unpacklo_epi16(words, words);
            l = _mm256_srai_epi32(_mm256_madd_epi16(pairs, left_[0]), 8);
            r = _mm256_srai_epi32(_mm256_madd_epi16(pairs, right_[0]), 8);
        } else {
            l = split(v, intParts(left_));
            r = split(v, intParts(right_));
        }
    }

    [[gnu::target("avx2"), gnu::always_inline]] void step() {
        if constexpr (G == GainForm::Split) {
            for (__m256i& g : left_) g = _mm256_add_epi64(g, stepLeft_);
            for (__m256i& g : right_) g = _mm256_add_epi64(g, stepRight_);
        }
    }

    // The gains reached, back into the run (a flat run's do not change).
    [[gnu::target("avx2"), gnu::always_inline]] void store(MixRun& run) const {
        if constexpr (G == GainForm::Split) {
            run.gainLeft = static_cast<Gain32>(_mm256_extract_epi64(left_[0], 0));
            run.gainRight = static_cast<Gain32>(_mm256_extract_epi64(right_[0], 0));
        }
    }

private:
    // The 32.32 gains of frames a, b, c and d of the step.
    [[gnu::target("avx2"), gnu::always_inline]] static __m256i frames(Gain32 g, Gain32 r, int a, int b, int c,
                                                                      int d) {
        auto at = [&](int k) { return static_cast<s64>(g + static_cast<Gain32>(k) * r); };
        return _mm256_set_epi64x(at(d), at(c), at(b), at(a));
    }
    [[gnu::target("avx2"), gnu::always_inline]] static __m256i intParts(const __m256i (&g)[2]) {
        return _mm256_castps_si256(
            _mm256_shuffle_ps(_mm256_castsi256_ps(g[0]), _mm256_castsi256_ps(g[1]), _MM_SHUFFLE(3, 1, 3, 1)));
    }
    // 16-bit values times the gains' integer parts g = 256 gh + c: v gh + (v c >> 8), which is v g >> 8.
    [[gnu::target("avx2"), gnu::always_inline]] static __m256i split(__m256i v, __m256i g) {
        const __m256i gh = _mm256_and_si256(_mm256_srai_epi32(g, 8), _mm256_set1_epi32(0xFFFF));
        const __m256i c = _mm256_and_si256(g, _mm256_set1_epi32(0xFF));
        return _mm256_add_epi32(_mm256_madd_epi16(v, gh), _mm256_srai_epi32(_mm256_madd_epi16(v, c), 8));
    }

    __m256i left_[2]{}, right_[2]{}, stepLeft_{}, stepRight_{};
};

// The state of an eight-frame run: positions, fractions, gains and buffer pointers, and the step that mixes
// the eight frames whose sample pairs have been read.
template <unsigned V, GainForm G>
class EightFrames {
    using Var = Variant<V>;

public:
    [[gnu::target("avx2"), gnu::always_inline]] explicit EightFrames(const MixRun& run)
        : delta(run.delta), pos(run.pos), track_(run.track), output_(run.output), gains_(run) {
        alignas(32) s32 fracs[8];
        for (int k = 0; k < 8; ++k) fracs[k] = static_cast<s32>(fixFrac(pos + k * delta));
        frac = _mm256_load_si256(reinterpret_cast<const __m256i*>(fracs));
        fracStep_ = _mm256_set1_epi32(static_cast<s32>(fixFrac(8 * delta)));
    }

    // Interpolates the pairs, scales them by the gains, puts the frames into the buffers and moves on.
    [[gnu::target("avx2"), gnu::always_inline]] void mix(__m256i pairs) {
        const __m256i f15 = _mm256_srli_epi32(frac, 17);
        const __m256i weights = _mm256_sub_epi16(_mm256_slli_epi32(f15, 16), f15);
        const __m256i v = _mm256_add_epi32(_mm256_madd_epi16(pairs, _mm256_set1_epi32(1)),
                                           _mm256_srai_epi32(_mm256_madd_epi16(pairs, weights), 15));
        __m256i l, r;
        gains_.scale(v, l, r);
        gains_.step();
        // (L0 R0 L1 R1 | L4 R4 L5 R5) and (L2 R2 L3 R3 | L6 R6 L7 R7) into frames 0..3 and 4..7.
        const __m256i a = _mm256_unpacklo_epi32(l, r);
        const __m256i b = _mm256_unpackhi_epi32(l, r);
        const __m256i first = _mm256_permute2x128_si256(a, b, 0x20);
        const __m256i second = _mm256_permute2x128_si256(a, b, 0x31);
        putFrames<Var::AddTrack>(track_, first);
        putFrames<Var::AddTrack>(track_ + 8, second);
        track_ += 16;
        if constexpr (Var::AddOutput) {
            putFrames<true>(output_, first);
            putFrames<true>(output_ + 8, second);
            output_ += 16;
        }
        pos += 8 * delta;
        frac = _mm256_add_epi32(frac, fracStep_);
    }

    [[gnu::target("avx2"), gnu::always_inline]] void store(MixRun& run) const {
        run.pos = pos;
        run.track = track_;
        run.output = output_;
        gains_.store(run);
    }

    const Fix32 delta;
    Fix32 pos;
    __m256i frac; // the fractions of the eight frames' positions

private:
    s32* track_;
    s32* output_;
    EightGains<V, G> gains_;
    __m256i fracStep_;
};

// `eights` steps of eight frames, the gains in the form G: the steps whose windows lie in the data read
// them by shuffles, the others frame by frame.
template <unsigned V, GainForm G>
[[gnu::target("avx2")]] void runEightsAvx2(MixRun& run, u32 eights) {
    using Var = Variant<V>;
    static_assert(HasEightFrameForm<V, G>);
    EightFrames<V, G> frames(run);
    const void* const data = run.data;
    const u32 windowed = WindowPairs<Var::Format>::steps(run, eights, 2);
    if (windowed > 0) {
        const WindowPairs<Var::Format> windows(frames.delta);
        for (u32 i = 0; i < windowed; ++i)
            frames.mix(windows.read(data, frames.pos, frames.delta, frames.frac));
    }
    for (u32 i = windowed; i < eights; ++i) {
        // Frames 4..7 from a second base, so that the offsets from each are those of frames 0..3 (seven
        // offsets would not fit in the registers).
        const Fix32 pos = frames.pos;
        const Fix32 half = pos + 4 * frames.delta;
        s64 p[8];
        for (int k = 0; k < 4; ++k) {
            p[k] = fixInt(pos + k * frames.delta);
            p[k + 4] = fixInt(half + k * frames.delta);
        }
        frames.mix(loadMonoPairs<Var::Format>(data, p));
    }
    frames.store(run);
}

} // namespace qv2::mix::simd

#endif
