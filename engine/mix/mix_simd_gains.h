// Mix kernels, private: the SSE2 gain products of a run, four frames a step, in the two exact forms described
// in mix_simd.h (split and product), and the ranges of gains each form holds.
#pragma once

#if defined(__SSE2__) && defined(__x86_64__)

#include <emmintrin.h>

#include "engine/mix/mix_variants.h"

namespace qv2::mix::simd {

// 32.32 gains with integer parts within ±2^23: the split form, and every SIMD run.
inline constexpr s64 GainLimit = s64{1} << 55;
// 32.32 gains with integer parts within -65535..65534: the product form of 16-bit data (g >> 1 and
// g - (g >> 1) both fit in 16 bits, and never both -32768).
inline constexpr s64 SmallGainLimit = s64{65535} << 32;

// Whether the gains of frames 0..frames-1 of a run all lie within [-limit, limit): a ramp moves them
// linearly, so both ends decide (any overflow on the way means out of range).
inline bool gainsInRange(Gain32 gain, Gain32 ramp, u32 frames, s64 limit) {
    const auto g = static_cast<s64>(gain);
    s64 moved = 0;
    s64 last = 0;
    if (__builtin_mul_overflow(static_cast<s64>(frames - 1), static_cast<s64>(ramp), &moved)) return false;
    if (__builtin_add_overflow(g, moved, &last)) return false;
    return g >= -limit && g < limit && last >= -limit && last < limit;
}

enum class GainForm { Split, Product };

// Split form: values (16-bit range, one per lane) times the lanes' gains, split as gh (low word) and c.
template <bool Wide>
inline __m128i scaleLanes(__m128i v, __m128i gh, __m128i c) {
    if constexpr (Wide) {
        return _mm_add_epi32(_mm_madd_epi16(v, gh), _mm_srai_epi32(_mm_madd_epi16(v, c), 8));
    } else {
        return _mm_add_epi32(_mm_slli_epi32(_mm_madd_epi16(v, gh), 8), _mm_madd_epi16(v, c));
    }
}

// Split form: gain integer parts (one per lane) split for scaleLanes.
inline void splitGains(__m128i g, __m128i& gh, __m128i& c) {
    gh = _mm_and_si128(_mm_srai_epi32(g, 8), _mm_set1_epi32(0xFFFF));
    c = _mm_and_si128(g, _mm_set1_epi32(0xFF));
}

// Product form: the word pair (low word first) that one gain integer part multiplies with.
template <bool Wide>
inline s32 productWeight(s32 g) {
    const auto word = [](s32 x) { return static_cast<u32>(x) & 0xFFFF; };
    if constexpr (Wide) {
        const s32 half = g >> 1;
        return static_cast<s32>(word(half) | word(g - half) << 16); // paired with (v, v)
    } else {
        return static_cast<s32>(word(g >> 8) | word(g & 0xFF) << 16); // paired with (v << 8, v)
    }
}

// Product form: 16-bit values `words` (the low four or the high four) times the weights of their lanes.
template <bool Wide, bool Low>
inline __m128i scaleWords(__m128i words, __m128i weights) {
    const __m128i first = Wide ? words : _mm_slli_epi16(words, 8);
    const __m128i pairs = Low ? _mm_unpacklo_epi16(first, words) : _mm_unpackhi_epi16(first, words);
    const __m128i product = _mm_madd_epi16(pairs, weights);
    return Wide ? _mm_srai_epi32(product, 8) : product;
}

// The gains of a run's frames, four at a time, in the form G, and their products with the frames' values.
template <unsigned V, GainForm G>
class GroupGains {
    using Var = Variant<V>;
    static_assert(G == GainForm::Split || !Var::Ramp, "the product form is for runs without a ramp");

public:
    explicit GroupGains(const MixRun& run) {
        const Gain32 rampLeft = Var::Ramp ? run.rampLeft : 0;
        const Gain32 rampRight = Var::Ramp ? run.rampRight : 0;
        if constexpr (G == GainForm::Product) {
            const s32 left = productWeight<Var::Wide>(gainInt(run.gainLeft));
            const s32 right = productWeight<Var::Wide>(gainInt(run.gainRight));
            left_ = _mm_set1_epi32(left);
            right_ = _mm_set1_epi32(right);
            both_ = _mm_set_epi32(right, left, right, left);
        } else {
            // 32.32 pairs (left, right) for frames 0..3 of the step; a flat run splits them once.
            g_[0] = _mm_set_epi64x(static_cast<s64>(run.gainRight), static_cast<s64>(run.gainLeft));
            const __m128i rampPair = _mm_set_epi64x(static_cast<s64>(rampRight), static_cast<s64>(rampLeft));
            for (int k = 1; k < 4; ++k) g_[k] = _mm_add_epi64(g_[k - 1], rampPair);
            rampStep_ = _mm_slli_epi64(rampPair, 2);
            if constexpr (!Var::Ramp) splitGains(intParts(g_[0], g_[0]), gh_, c_);
        }
    }

    // Four frames in output layout: a = frames 0 and 1 (left, right, left, right), b = frames 2 and 3.
    void scale(__m128i a, __m128i b, __m128i& outA, __m128i& outB) const {
        if constexpr (G == GainForm::Product) {
            const __m128i words = _mm_packs_epi32(a, b); // exact: the values lie within 16 bits
            outA = scaleWords<Var::Wide, true>(words, both_);
            outB = scaleWords<Var::Wide, false>(words, both_);
        } else if constexpr (Var::Ramp) {
            __m128i ghA, cA, ghB, cB;
            splitGains(intParts(g_[0], g_[1]), ghA, cA);
            splitGains(intParts(g_[2], g_[3]), ghB, cB);
            outA = scaleLanes<Var::Wide>(a, ghA, cA);
            outB = scaleLanes<Var::Wide>(b, ghB, cB);
        } else {
            outA = scaleLanes<Var::Wide>(a, gh_, c_);
            outB = scaleLanes<Var::Wide>(b, gh_, c_);
        }
    }

    // Four frames of mono data, one value per lane: both channels come from each value.
    void scaleMono(__m128i v, __m128i& outA, __m128i& outB) const {
        if constexpr (G == GainForm::Product) {
            const __m128i words = _mm_packs_epi32(v, v);
            const __m128i left = scaleWords<Var::Wide, true>(words, left_);
            const __m128i right = scaleWords<Var::Wide, true>(words, right_);
            outA = _mm_unpacklo_epi32(left, right);
            outB = _mm_unpackhi_epi32(left, right);
        } else {
            scale(_mm_unpacklo_epi32(v, v), _mm_unpackhi_epi32(v, v), outA, outB);
        }
    }

    // On to the next four frames.
    void step() {
        if constexpr (Var::Ramp)
            for (__m128i& g : g_) g = _mm_add_epi64(g, rampStep_);
    }

    // The gains reached, back into the run (a flat run's do not change).
    void store(MixRun& run) const {
        if constexpr (Var::Ramp) {
            run.gainLeft = static_cast<Gain32>(_mm_cvtsi128_si64(g_[0]));
            run.gainRight = static_cast<Gain32>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(g_[0], g_[0])));
        }
    }

private:
    // The integer parts of two 32.32 pairs: (x left, x right, y left, y right).
    static __m128i intParts(__m128i x, __m128i y) {
        return _mm_castps_si128(
            _mm_shuffle_ps(_mm_castsi128_ps(x), _mm_castsi128_ps(y), _MM_SHUFFLE(3, 1, 3, 1)));
    }

    __m128i g_[4]{}, rampStep_{}, gh_{}, c_{}; // split form
    __m128i left_{}, right_{}, both_{};        // product form
};

} // namespace qv2::mix::simd

#endif
