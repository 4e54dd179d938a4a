// Mix kernels, private: the SSE2 reads of four frames of sample data at positions p[0..3] (integer parts),
// interpolated when the method asks for it. Every value they give lies within 16 bits.
#pragma once

#if defined(__SSE2__) && defined(__x86_64__)

#include <emmintrin.h>

#include <cstring>

#include "engine/mix/mix_format.h"

namespace qv2::mix::simd {

template <class T>
inline T load(const void* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Four 32-bit words (lane k from `at[k]`), put together two by two in general registers: their units are
// less busy than the vector shuffles, which are the kernels' bottleneck.
inline __m128i loadWords(const void* const (&at)[4]) {
    auto two = [](const void* a, const void* b) {
        return _mm_cvtsi64_si128(static_cast<long long>(u64{load<u32>(a)} | u64{load<u32>(b)} << 32));
    };
    return _mm_unpacklo_epi64(two(at[0], at[1]), two(at[2], at[3]));
}

// Pairs (s0, s1) of 16-bit values in each 32-bit lane, weighted (-f15, f15): s0 + ((s1 - s0) * f15 >> 15).
// s0 comes from a multiply (by the words (1, 0)) rather than two shifts: the shift and shuffle units are the
// kernels' bottleneck, the multipliers are not.
inline __m128i interpolatePairs(__m128i pairs, __m128i weights) {
    const __m128i s0 = _mm_madd_epi16(pairs, _mm_set1_epi32(1));
    return _mm_add_epi32(s0, _mm_srai_epi32(_mm_madd_epi16(pairs, weights), 15));
}

// Mono data: the four frames' values, one per lane (frame 0 in lane 0). `weights` holds (-f15, f15) per frame
// (used when interpolating).
template <SampleFormat F, bool Linear>
inline __m128i gatherMono(const void* data, const s64 (&p)[4], __m128i weights) {
    using T = FormatTraits<F>;
    static_assert(!T::Stereo);
    const auto* d = static_cast<const typename T::Elem*>(data);
    if constexpr (!Linear) {
        return _mm_set_epi32(d[p[3]], d[p[2]], d[p[1]], d[p[0]]);
    } else if constexpr (T::Wide) {
        return interpolatePairs(loadWords({d + p[0], d + p[1], d + p[2], d + p[3]}), weights);
    } else {
        // The byte pairs (s0, s1) gathered in a general register (its units are less busy than the vector
        // shuffles), then sign-extended to word pairs.
        const u64 bytes = u64{load<u16>(d + p[0])} | u64{load<u16>(d + p[1])} << 16 |
                          u64{load<u16>(d + p[2])} << 32 | u64{load<u16>(d + p[3])} << 48;
        const __m128i x = _mm_cvtsi64_si128(static_cast<long long>(bytes));
        return interpolatePairs(_mm_srai_epi16(_mm_unpacklo_epi8(x, x), 8), weights);
    }
}

// Stereo data: the four frames as two vectors of output layout, a = frames 0 and 1 (left, right, left,
// right), b = frames 2 and 3.
template <SampleFormat F, bool Linear>
inline void gatherStereo(const void* data, const s64 (&p)[4], __m128i weights, __m128i& a, __m128i& b) {
    using T = FormatTraits<F>;
    static_assert(T::Stereo);
    const auto* d = static_cast<const typename T::Elem*>(data);
    if constexpr (!Linear) {
        __m128i words;
        if constexpr (T::Wide) {
            words = loadWords({d + 2 * p[0], d + 2 * p[1], d + 2 * p[2], d + 2 * p[3]});
        } else {
            const u64 bytes = u64{load<u16>(d + 2 * p[0])} | u64{load<u16>(d + 2 * p[1])} << 16 |
                              u64{load<u16>(d + 2 * p[2])} << 32 | u64{load<u16>(d + 2 * p[3])} << 48;
            const __m128i x = _mm_cvtsi64_si128(static_cast<long long>(bytes));
            words = _mm_srai_epi16(_mm_unpacklo_epi8(x, x), 8);
        }
        a = _mm_srai_epi32(_mm_unpacklo_epi16(words, words), 16);
        b = _mm_srai_epi32(_mm_unpackhi_epi16(words, words), 16);
    } else {
        // Per frame (left, right) of this frame and the next, reordered to the pairs (left0, left1),
        // (right0, right1).
        __m128i lo, hi;
        if constexpr (T::Wide) {
            auto frame = [&](s64 q) {
                const __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + 2 * q));
                return _mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 1, 2, 0));
            };
            lo = _mm_unpacklo_epi64(frame(p[0]), frame(p[1]));
            hi = _mm_unpacklo_epi64(frame(p[2]), frame(p[3]));
        } else {
            const __m128i x = loadWords({d + 2 * p[0], d + 2 * p[1], d + 2 * p[2], d + 2 * p[3]});
            auto reorder = [](__m128i w) {
                return _mm_shufflehi_epi16(_mm_shufflelo_epi16(w, _MM_SHUFFLE(3, 1, 2, 0)),
                                           _MM_SHUFFLE(3, 1, 2, 0));
            };
            lo = reorder(_mm_srai_epi16(_mm_unpacklo_epi8(x, x), 8));
            hi = reorder(_mm_srai_epi16(_mm_unpackhi_epi8(x, x), 8));
        }
        a = interpolatePairs(lo, _mm_unpacklo_epi32(weights, weights));
        b = interpolatePairs(hi, _mm_unpackhi_epi32(weights, weights));
    }
}

} // namespace qv2::mix::simd

#endif
