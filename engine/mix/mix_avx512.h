// Mix kernels, private: the AVX-512 kernel set's form of the commonest runs (mono data, interpolated),
// sixteen frames a step in 512-bit vectors, for the steps whose frames can be read through windows
// (mix_avx2.h's WindowPairs, one window per 128-bit lane). Lane for lane it is the arithmetic of the
// eight-frame form: each 128-bit lane holds four consecutive frames (lane q frames 4q..4q+3), as each half of
// the eight-frame form does.
#pragma once

#if defined(__SSE2__) && defined(__x86_64__)

#include "engine/intrinsics.h"

#include "engine/mix/mix_avx2.h"

#define QV2_AVX512 gnu::target("avx512f,avx512bw")

namespace qv2::mix::simd {

// The pairs of sixteen frames from four windows: lane q's window starts at frame fixInt(pos + 4 q delta).
template <SampleFormat F>
class SixteenWindowPairs {
    using Pairs = WindowPairs<F>;

public:
    [[QV2_AVX512, gnu::always_inline]] explicit SixteenWindowPairs(Fix32 delta) {
        alignas(64) s32 bytes[16];
        for (int k = 0; k < 16; ++k) bytes[k] = Pairs::laneBytes(k % 4, delta);
        bytes_ = _mm512_load_si512(bytes);
    }

    [[QV2_AVX512, gnu::always_inline]] __m512i read(const void* data, Fix32 pos, Fix32 delta,
                                                    __m512i frac) const {
        const auto* d = static_cast<const u8*>(data);
        auto window = [&](int q) {
            return _mm_loadu_si128(
                reinterpret_cast<const __m128i*>(d + fixInt(pos + 4 * q * delta) * Pairs::FrameBytes));
        };
        __m512i w = _mm512_castsi128_si512(window(0));
        w = _mm512_inserti32x4(w, window(1), 1);
        w = _mm512_inserti32x4(w, window(2), 2);
        w = _mm512_inserti32x4(w, window(3), 3);
        // The carry of each lane: its fraction below its window frame's (lane 0 of its 128 bits).
        const __mmask16 carry = _mm512_cmpgt_epu32_mask(_mm512_shuffle_epi32(frac, _MM_PERM_AAAA), frac);
        const __m512i index =
            _mm512_mask_add_epi32(bytes_, carry, bytes_, _mm512_set1_epi32(Pairs::BytesPerFrame));
        const __m512i picked = _mm512_shuffle_epi8(w, index);
        return FormatTraits<F>::Wide ? picked : _mm512_srai_epi16(picked, 8);
    }

private:
    __m512i bytes_;
};

// The gains of sixteen frames and their products with the frames' values, as EightGains: the split form's
// 64-bit gains of lane q's frames 4q, 4q+1 in the first vector, 4q+2, 4q+3 in the second.
template <unsigned V, GainForm G>
class SixteenGains {
    using Var = Variant<V>;

public:
    [[QV2_AVX512, gnu::always_inline]] explicit SixteenGains(const MixRun& run) {
        if constexpr (G == GainForm::Product && !Var::Wide) {
            left_[0] = _mm512_set1_epi32(gainInt(run.gainLeft));
            right_[0] = _mm512_set1_epi32(gainInt(run.gainRight));
        } else if constexpr (G == GainForm::Product) {
            left_[0] = _mm512_set1_epi32(productWeight<Var::Wide>(gainInt(run.gainLeft)));
            right_[0] = _mm512_set1_epi32(productWeight<Var::Wide>(gainInt(run.gainRight)));
        } else {
            left_[0] = frames(run.gainLeft, run.rampLeft, 0);
            left_[1] = frames(run.gainLeft, run.rampLeft, 2);
            right_[0] = frames(run.gainRight, run.rampRight, 0);
            right_[1] = frames(run.gainRight, run.rampRight, 2);
            stepLeft_ = _mm512_set1_epi64(static_cast<s64>(16 * run.rampLeft));
            stepRight_ = _mm512_set1_epi64(static_cast<s64>(16 * run.rampRight));
        }
    }

    [[QV2_AVX512, gnu::always_inline]] void scale(__m512i v, __m512i& l, __m512i& r) const {
        if constexpr (G == GainForm::Product && !Var::Wide) {
            l = _mm512_mullo_epi32(v, left_[0]);
            r = _mm512_mullo_epi32(v, right_[0]);
        } else if constexpr (G == GainForm::Product) {
            // 16-bit values as the word pairs (v, v) with the weights (g >> 1, g - (g >> 1)).
            const __m512i words = _mm512_packs_epi32(v, v); // exact: the values lie within 16 bits
            const __m512i pairs = _mm512_unpacklo_epi16(words, words);
            l = _mm512_srai_epi32(_mm512_madd_epi16(pairs, left_[0]), 8);
            r = _mm512_srai_epi32(_mm512_madd_epi16(pairs, right_[0]), 8);
        } else if constexpr (!Var::Wide) {
            // 8-bit values times gains within +-2^23: the exact products fit in 32 bits.
            l = _mm512_mullo_epi32(v, intParts(left_));
            r = _mm512_mullo_epi32(v, intParts(right_));
        } else {
            l = split(v, intParts(left_));
            r = split(v, intParts(right_));
        }
    }

    [[QV2_AVX512, gnu::always_inline]] void step() {
        if constexpr (G == GainForm::Split) {
            for (__m512i& g : left_) g = _mm512_add_epi64(g, stepLeft_);
            for (__m512i& g : right_) g = _mm512_add_epi64(g, stepRight_);
        }
    }

    [[QV2_AVX512, gnu::always_inline]] void store(MixRun& run) const {
        if constexpr (G == GainForm::Split) {
            run.gainLeft = static_cast<Gain32>(_mm_cvtsi128_si64(_mm512_castsi512_si128(left_[0])));
            run.gainRight = static_cast<Gain32>(_mm_cvtsi128_si64(_mm512_castsi512_si128(right_[0])));
        }
    }

private:
    // The 32.32 gains of frames 4q + first and 4q + first + 1 of each lane q.
    [[QV2_AVX512, gnu::always_inline]] static __m512i frames(Gain32 g, Gain32 r, int first) {
        alignas(64) s64 at[8];
        for (int q = 0; q < 4; ++q)
            for (int k = 0; k < 2; ++k)
                at[2 * q + k] = static_cast<s64>(g + static_cast<Gain32>(4 * q + first + k) * r);
        return _mm512_load_si512(at);
    }
    [[QV2_AVX512, gnu::always_inline]] static __m512i intParts(const __m512i (&g)[2]) {
        return _mm512_castps_si512(
            _mm512_shuffle_ps(_mm512_castsi512_ps(g[0]), _mm512_castsi512_ps(g[1]), _MM_SHUFFLE(3, 1, 3, 1)));
    }
    // 16-bit values times the gains' integer parts g = 256 gh + c: v gh + (v c >> 8), which is v g >> 8.
    [[QV2_AVX512, gnu::always_inline]] static __m512i split(__m512i v, __m512i g) {
        const __m512i gh = _mm512_and_si512(_mm512_srai_epi32(g, 8), _mm512_set1_epi32(0xFFFF));
        const __m512i c = _mm512_and_si512(g, _mm512_set1_epi32(0xFF));
        return _mm512_add_epi32(_mm512_madd_epi16(v, gh), _mm512_srai_epi32(_mm512_madd_epi16(v, c), 8));
    }

    __m512i left_[2]{}, right_[2]{}, stepLeft_{}, stepRight_{};
};

// Sixteen frames into a buffer, stored or added.
template <bool Add>
[[QV2_AVX512, gnu::always_inline]] inline void putSixteen(s32* at, __m512i frames) {
    if constexpr (Add) frames = _mm512_add_epi32(_mm512_loadu_si512(at), frames);
    _mm512_storeu_si512(at, frames);
}

// Steps of sixteen frames over the start of a run, as many of the first `sixteens` as read through windows;
// returns how many it took (the run has moved on by as many, the rest is for the eight-frame form).
template <unsigned V, GainForm G>
[[QV2_AVX512]] u32 runSixteensAvx512(MixRun& run, u32 sixteens) {
    using Var = Variant<V>;
    static_assert(HasEightFrameForm<V, G>);
    const u32 steps = WindowPairs<Var::Format>::steps(run, sixteens, 4);
    if (steps == 0) return 0;
    const Fix32 delta = run.delta;
    Fix32 pos = run.pos;
    alignas(64) s32 fracs[16];
    for (int k = 0; k < 16; ++k) fracs[k] = static_cast<s32>(fixFrac(pos + k * delta));
    __m512i frac = _mm512_load_si512(fracs);
    const __m512i fracStep = _mm512_set1_epi32(static_cast<s32>(fixFrac(16 * delta)));
    const SixteenWindowPairs<Var::Format> windows(delta);
    SixteenGains<V, G> gains(run);
    // Frames 0..7 of the step from the lanes' low pairs (unpacklo) and high pairs (unpackhi) of lanes 0 and
    // 1, frames 8..15 from lanes 2 and 3: 64-bit indexes into (lo, hi).
    const __m512i firstHalf = _mm512_set_epi64(11, 10, 3, 2, 9, 8, 1, 0);
    const __m512i secondHalf = _mm512_set_epi64(15, 14, 7, 6, 13, 12, 5, 4);
    const void* const data = run.data;
    s32* track = run.track;
    s32* output = run.output;
    for (u32 i = 0; i < steps; ++i) {
        const __m512i pairs = windows.read(data, pos, delta, frac);
        const __m512i f15 = _mm512_srli_epi32(frac, 17);
        const __m512i weights = _mm512_sub_epi16(_mm512_slli_epi32(f15, 16), f15);
        const __m512i v = _mm512_add_epi32(_mm512_madd_epi16(pairs, _mm512_set1_epi32(1)),
                                           _mm512_srai_epi32(_mm512_madd_epi16(pairs, weights), 15));
        __m512i l, r;
        gains.scale(v, l, r);
        gains.step();
        const __m512i lo = _mm512_unpacklo_epi32(l, r);
        const __m512i hi = _mm512_unpackhi_epi32(l, r);
        const __m512i first = _mm512_permutex2var_epi64(lo, firstHalf, hi);
        const __m512i second = _mm512_permutex2var_epi64(lo, secondHalf, hi);
        putSixteen<Var::AddTrack>(track, first);
        putSixteen<Var::AddTrack>(track + 16, second);
        track += 32;
        if constexpr (Var::AddOutput) {
            putSixteen<true>(output, first);
            putSixteen<true>(output + 16, second);
            output += 32;
        }
        pos += 16 * delta;
        frac = _mm512_add_epi32(frac, fracStep);
    }
    run.pos = pos;
    run.track = track;
    run.output = output;
    gains.store(run);
    return steps;
}

} // namespace qv2::mix::simd

#undef QV2_AVX512

#endif
