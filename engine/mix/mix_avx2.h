// Mix kernels, private: the AVX2 kernel set's form of the commonest runs (mono data, interpolated), eight
// frames a step in 256-bit vectors. Lane for lane it is the arithmetic of the four-frame form (mix_simd.h),
// in the product gain form without a ramp and the split form with one: the low 128 bits hold frames 0..3,
// the high 128 bits frames 4..7.
#pragma once

#if defined(__SSE2__) && defined(__x86_64__)

#include <immintrin.h>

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
        if constexpr (G == GainForm::Product) {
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
        if constexpr (G == GainForm::Product) {
            const __m256i words = _mm256_packs_epi32(v, v); // exact: the values lie within 16 bits
            const __m256i pairs =
                _mm256_unpacklo_epi16(Var::Wide ? words : _mm256_slli_epi16(words, 8), words);
            l = _mm256_madd_epi16(pairs, left_[0]);
            r = _mm256_madd_epi16(pairs, right_[0]);
            if constexpr (Var::Wide) {
                l = _mm256_srai_epi32(l, 8);
                r = _mm256_srai_epi32(r, 8);
            }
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
    // scaleLanes of the four-frame split form.
    [[gnu::target("avx2"), gnu::always_inline]] static __m256i split(__m256i v, __m256i g) {
        const __m256i gh = _mm256_and_si256(_mm256_srai_epi32(g, 8), _mm256_set1_epi32(0xFFFF));
        const __m256i c = _mm256_and_si256(g, _mm256_set1_epi32(0xFF));
        if constexpr (Var::Wide) {
            return _mm256_add_epi32(_mm256_madd_epi16(v, gh), _mm256_srai_epi32(_mm256_madd_epi16(v, c), 8));
        } else {
            return _mm256_add_epi32(_mm256_slli_epi32(_mm256_madd_epi16(v, gh), 8), _mm256_madd_epi16(v, c));
        }
    }

    __m256i left_[2]{}, right_[2]{}, stepLeft_{}, stepRight_{};
};

// `eights` steps of eight frames, the gains in the form G.
template <unsigned V, GainForm G>
[[gnu::target("avx2")]] void runEightsAvx2(MixRun& run, u32 eights) {
    using Var = Variant<V>;
    static_assert(HasEightFrameForm<V, G>);
    const Fix32 delta = run.delta;
    Fix32 pos = run.pos;
    alignas(32) s32 fracs[8];
    for (int k = 0; k < 8; ++k) fracs[k] = static_cast<s32>(fixFrac(pos + k * delta));
    __m256i frac = _mm256_load_si256(reinterpret_cast<const __m256i*>(fracs));
    const __m256i fracStep = _mm256_set1_epi32(static_cast<s32>(fixFrac(8 * delta)));
    EightGains<V, G> gains(run);
    const __m256i one = _mm256_set1_epi32(1);

    const void* const data = run.data;
    s32* track = run.track;
    s32* output = run.output;
    for (u32 i = 0; i < eights; ++i) {
        // Frames 4..7 from a second base, so that the offsets from each are those of frames 0..3 (seven
        // offsets would not fit in the registers).
        const Fix32 half = pos + 4 * delta;
        s64 p[8];
        for (int k = 0; k < 4; ++k) {
            p[k] = fixInt(pos + k * delta);
            p[k + 4] = fixInt(half + k * delta);
        }
        const __m256i f15 = _mm256_srli_epi32(frac, 17);
        const __m256i weights = _mm256_sub_epi16(_mm256_slli_epi32(f15, 16), f15);
        const __m256i pairs = loadMonoPairs<Var::Format>(data, p);
        const __m256i v = _mm256_add_epi32(_mm256_madd_epi16(pairs, one),
                                           _mm256_srai_epi32(_mm256_madd_epi16(pairs, weights), 15));

        __m256i l, r;
        gains.scale(v, l, r);
        gains.step();
        // (L0 R0 L1 R1 | L4 R4 L5 R5) and (L2 R2 L3 R3 | L6 R6 L7 R7) into frames 0..3 and 4..7.
        const __m256i a = _mm256_unpacklo_epi32(l, r);
        const __m256i b = _mm256_unpackhi_epi32(l, r);
        const __m256i first = _mm256_permute2x128_si256(a, b, 0x20);
        const __m256i second = _mm256_permute2x128_si256(a, b, 0x31);

        putFrames<Var::AddTrack>(track, first);
        putFrames<Var::AddTrack>(track + 8, second);
        track += 16;
        if constexpr (Var::AddOutput) {
            putFrames<true>(output, first);
            putFrames<true>(output + 8, second);
            output += 16;
        }
        pos += 8 * delta;
        frac = _mm256_add_epi32(frac, fracStep);
    }
    run.pos = pos;
    run.track = track;
    run.output = output;
    gains.store(run);
}

} // namespace qv2::mix::simd

#endif
