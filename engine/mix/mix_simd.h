// Mix kernels, private: the SSE2 form of a run (x86-64 baseline, no special build flags), four frames a step.
// It computes exactly what runFrames computes, in 32-bit lanes:
// - interpolation s0 + ((s1 - s0) * f15 >> 15) as one pmaddwd of the pair (s0, s1) with the weights (-f15,
// f15);
// - the gain product through g = 256 * gh + c (gh = g >> 8, c = g & 255): for 16-bit data
//   floor(v * g / 256) = v * gh + floor(v * c / 256), for 8-bit data v * g = 256 * (v * gh) + v * c, each a
//   pmaddwd of 16-bit values. That needs gh within 16 bits, i.e. gains within ±2^23 (128 times unity), which
//   every gain the voice mixer produces is; a run whose gains leave that range is mixed by the scalar loop.
// The last frames of a run that do not fill a step of four are mixed by the scalar loop too.
#pragma once

#if defined(__SSE2__) && defined(__x86_64__)
#define QV2_MIX_SIMD 1

#include <emmintrin.h>

#include <cstring>

#include "engine/mix/mix_variants.h"

namespace qv2::mix::simd {

template <class T>
inline T load(const void* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline __m128i loadFrames(const s32* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void storeFrames(s32* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Pairs (s0, s1) of 16-bit values in each 32-bit lane, weighted (-f15, f15): s0 + ((s1 - s0) * f15 >> 15).
inline __m128i interpolatePairs(__m128i pairs, __m128i weights) {
    const __m128i s0 = _mm_srai_epi32(_mm_slli_epi32(pairs, 16), 16);
    return _mm_add_epi32(s0, _mm_srai_epi32(_mm_madd_epi16(pairs, weights), 15));
}

// Four frames, positions p[0..3] (integer parts), as two vectors of output layout: a = frames 0 and 1 (left,
// right, left, right), b = frames 2 and 3. `weights` holds (-f15, f15) per frame (used when interpolating).
template <SampleFormat F, bool Linear>
inline void gather(const void* data, const s64 (&p)[4], __m128i weights, __m128i& a, __m128i& b) {
    using T = FormatTraits<F>;
    const auto* d = static_cast<const typename T::Elem*>(data);
    if constexpr (!T::Stereo) {
        __m128i v;
        if constexpr (!Linear) {
            v = _mm_set_epi32(d[p[3]], d[p[2]], d[p[1]], d[p[0]]);
        } else if constexpr (T::Wide) {
            const __m128i pairs = _mm_set_epi32(load<s32>(d + p[3]), load<s32>(d + p[2]), load<s32>(d + p[1]),
                                                load<s32>(d + p[0]));
            v = interpolatePairs(pairs, weights);
        } else {
            const u64 bytes = u64{load<u16>(d + p[0])} | u64{load<u16>(d + p[1])} << 16 |
                              u64{load<u16>(d + p[2])} << 32 | u64{load<u16>(d + p[3])} << 48;
            const __m128i x = _mm_cvtsi64_si128(static_cast<long long>(bytes));
            v = interpolatePairs(_mm_srai_epi16(_mm_unpacklo_epi8(x, x), 8), weights);
        }
        a = _mm_unpacklo_epi32(v, v);
        b = _mm_unpackhi_epi32(v, v);
    } else if constexpr (!Linear) {
        __m128i words;
        if constexpr (T::Wide) {
            words = _mm_set_epi32(load<s32>(d + 2 * p[3]), load<s32>(d + 2 * p[2]), load<s32>(d + 2 * p[1]),
                                  load<s32>(d + 2 * p[0]));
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
            const __m128i x = _mm_set_epi32(load<s32>(d + 2 * p[3]), load<s32>(d + 2 * p[2]),
                                            load<s32>(d + 2 * p[1]), load<s32>(d + 2 * p[0]));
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

// Values (16-bit range, one per lane) times the lanes' gains, split as gh (low word) and c.
template <bool Wide>
inline __m128i scaleLanes(__m128i v, __m128i gh, __m128i c) {
    if constexpr (Wide) {
        return _mm_add_epi32(_mm_madd_epi16(v, gh), _mm_srai_epi32(_mm_madd_epi16(v, c), 8));
    } else {
        return _mm_add_epi32(_mm_slli_epi32(_mm_madd_epi16(v, gh), 8), _mm_madd_epi16(v, c));
    }
}

// Gain integer parts (one per lane) split for scaleLanes.
inline void splitGains(__m128i g, __m128i& gh, __m128i& c) {
    gh = _mm_and_si128(_mm_srai_epi32(g, 8), _mm_set1_epi32(0xFFFF));
    c = _mm_and_si128(g, _mm_set1_epi32(0xFF));
}

inline constexpr s64 GainLimit = s64{1} << 55; // 32.32 gains within ±2^23

inline bool gainInRange(s64 g) {
    return g >= -GainLimit && g < GainLimit;
}

// Whether the gains of frames 0..frames-1 of a run all lie within ±2^23: a ramp moves them linearly, so both
// ends decide (any overflow on the way means out of range).
inline bool gainsInRange(Gain32 gain, Gain32 ramp, u32 frames) {
    const auto g = static_cast<s64>(gain);
    s64 moved = 0;
    s64 last = 0;
    if (__builtin_mul_overflow(static_cast<s64>(frames - 1), static_cast<s64>(ramp), &moved)) return false;
    if (__builtin_add_overflow(g, moved, &last)) return false;
    return gainInRange(g) && gainInRange(last);
}

template <unsigned V>
void runFrames(MixRun& run, u32 frames) {
    using Var = Variant<V>;
    static_assert(!Var::Checked, "checked frames are single frames: scalar only");

    const u32 groups = frames / 4;
    const Gain32 rampLeft = Var::Ramp ? run.rampLeft : 0;
    const Gain32 rampRight = Var::Ramp ? run.rampRight : 0;
    if (groups == 0 || !gainsInRange(run.gainLeft, rampLeft, groups * 4) ||
        !gainsInRange(run.gainRight, rampRight, groups * 4)) {
        mix::runFrames<V>(run, frames);
        return;
    }

    const Fix32 delta = run.delta;
    Fix32 pos = run.pos;
    __m128i frac =
        _mm_set_epi32(static_cast<s32>(fixFrac(pos + 3 * delta)), static_cast<s32>(fixFrac(pos + 2 * delta)),
                      static_cast<s32>(fixFrac(pos + delta)), static_cast<s32>(fixFrac(pos)));
    const __m128i fracStep = _mm_set1_epi32(static_cast<s32>(fixFrac(4 * delta)));

    // Gains per lane: for a flat run split once; for a ramp kept as 32.32 pairs per frame of the step.
    __m128i gh, c;
    __m128i g0 = _mm_set_epi64x(static_cast<s64>(run.gainRight), static_cast<s64>(run.gainLeft));
    const __m128i rampPair = _mm_set_epi64x(static_cast<s64>(rampRight), static_cast<s64>(rampLeft));
    __m128i g1 = _mm_add_epi64(g0, rampPair);
    __m128i g2 = _mm_add_epi64(g1, rampPair);
    __m128i g3 = _mm_add_epi64(g2, rampPair);
    const __m128i rampStep = _mm_slli_epi64(rampPair, 2);
    auto intParts = [](__m128i x, __m128i y) {
        return _mm_castps_si128(
            _mm_shuffle_ps(_mm_castsi128_ps(x), _mm_castsi128_ps(y), _MM_SHUFFLE(3, 1, 3, 1)));
    };
    if constexpr (!Var::Ramp) splitGains(intParts(g0, g0), gh, c);

    const void* const data = run.data;
    s32* track = run.track;
    s32* output = run.output;
    for (u32 i = 0; i < groups; ++i) {
        const s64 p[4] = {fixInt(pos), fixInt(pos + delta), fixInt(pos + 2 * delta), fixInt(pos + 3 * delta)};
        const __m128i f15 = _mm_srli_epi32(frac, 17);
        const __m128i weights = _mm_sub_epi16(_mm_slli_epi32(f15, 16), f15);
        __m128i a, b;
        gather<Var::Format, Var::Linear>(data, p, weights, a, b);

        __m128i outA, outB;
        if constexpr (Var::Ramp) {
            __m128i ghA, cA, ghB, cB;
            splitGains(intParts(g0, g1), ghA, cA);
            splitGains(intParts(g2, g3), ghB, cB);
            outA = scaleLanes<Var::Wide>(a, ghA, cA);
            outB = scaleLanes<Var::Wide>(b, ghB, cB);
            g0 = _mm_add_epi64(g0, rampStep);
            g1 = _mm_add_epi64(g1, rampStep);
            g2 = _mm_add_epi64(g2, rampStep);
            g3 = _mm_add_epi64(g3, rampStep);
        } else {
            outA = scaleLanes<Var::Wide>(a, gh, c);
            outB = scaleLanes<Var::Wide>(b, gh, c);
        }
        if constexpr (Var::AddTrack) {
            storeFrames(track, _mm_add_epi32(loadFrames(track), outA));
            storeFrames(track + 4, _mm_add_epi32(loadFrames(track + 4), outB));
        } else {
            storeFrames(track, outA);
            storeFrames(track + 4, outB);
        }
        track += 8;
        if constexpr (Var::AddOutput) {
            storeFrames(output, _mm_add_epi32(loadFrames(output), outA));
            storeFrames(output + 4, _mm_add_epi32(loadFrames(output + 4), outB));
            output += 8;
        }
        pos += 4 * delta;
        frac = _mm_add_epi32(frac, fracStep);
    }

    run.pos = pos;
    run.track = track;
    run.output = output;
    if constexpr (Var::Ramp) {
        run.gainLeft = static_cast<Gain32>(_mm_cvtsi128_si64(g0));
        run.gainRight = static_cast<Gain32>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(g0, g0)));
    }
    if (const u32 rest = frames - groups * 4; rest > 0) mix::runFrames<V>(run, rest);
}

} // namespace qv2::mix::simd

#endif
