// Mix kernels, private: the SSE2 form of a run (x86-64 baseline, no special build flags), four frames a step.
// It computes exactly what runFrames computes, in 32-bit lanes:
// - interpolation s0 + ((s1 - s0) * f15 >> 15) as one pmaddwd of the pair (s0, s1) with the weights (-f15,
// f15);
// - the gain product of a value v (16-bit range) and a gain g as pmaddwd of 16-bit words, in one of two exact
//   forms (mix_simd_gains.h):
//   - split: g = 256 * gh + c (gh = g >> 8, c = g & 255): for 16-bit data floor(v * g / 256) = v * gh +
//     floor(v * c / 256), for 8-bit data v * g = 256 * (v * gh) + v * c, two products. That needs gh within
//     16 bits, i.e. gains within ±2^23 (128 times unity), which every gain the voice mixer produces is; a run
//     whose gains leave that range is mixed by the scalar loop.
//   - product, for runs without a ramp: one pmaddwd of a pair of words per value. For 8-bit data the words
//     (v << 8, v) with (gh, c) give v * g for every gain within ±2^23; for 16-bit data the words (v, v) with
//     (g >> 1, g - (g >> 1)) give v * g (then >> 8) for gains -65535..65534, the gains of a voice at up to
//     unity.
// The kernels are bound by the vector shift and shuffle units: the forms above, and the reads, are chosen to
// use them least.
// The last frames of a run that do not fill a step of four are mixed by the scalar loop too.
#pragma once

#if defined(__SSE2__) && defined(__x86_64__)
#define QV2_MIX_SIMD 1

#include <emmintrin.h>

#include "engine/mix/mix_avx2.h"
#include "engine/mix/mix_avx512.h"
#include "engine/mix/mix_kernel_set.h"
#include "engine/mix/mix_simd_gains.h"
#include "engine/mix/mix_simd_gather.h"
#include "engine/mix/mix_variants.h"

namespace qv2::mix::simd {

inline __m128i loadFrames(const s32* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void storeFrames(s32* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// `groups` steps of four frames, the gains in the form G. Always inlined, so that each caller below compiles
// it for its own instruction set.
template <unsigned V, GainForm G>
[[gnu::always_inline]] inline void runGroupsBody(MixRun& run, u32 groups) {
    using Var = Variant<V>;
    const Fix32 delta = run.delta;
    Fix32 pos = run.pos;
    __m128i frac =
        _mm_set_epi32(static_cast<s32>(fixFrac(pos + 3 * delta)), static_cast<s32>(fixFrac(pos + 2 * delta)),
                      static_cast<s32>(fixFrac(pos + delta)), static_cast<s32>(fixFrac(pos)));
    const __m128i fracStep = _mm_set1_epi32(static_cast<s32>(fixFrac(4 * delta)));
    GroupGains<V, G> gains(run);

    const void* const data = run.data;
    s32* track = run.track;
    s32* output = run.output;
    for (u32 i = 0; i < groups; ++i) {
        const s64 p[4] = {fixInt(pos), fixInt(pos + delta), fixInt(pos + 2 * delta), fixInt(pos + 3 * delta)};
        const __m128i f15 = _mm_srli_epi32(frac, 17);
        const __m128i weights = _mm_sub_epi16(_mm_slli_epi32(f15, 16), f15);
        __m128i outA, outB;
        if constexpr (FormatTraits<Var::Format>::Stereo) {
            __m128i a, b;
            gatherStereo<Var::Format, Var::Linear>(data, p, weights, a, b);
            gains.scale(a, b, outA, outB);
        } else {
            gains.scaleMono(gatherMono<Var::Format, Var::Linear>(data, p, weights), outA, outB);
        }
        gains.step();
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
    gains.store(run);
}

template <unsigned V, GainForm G>
void runGroupsSse2(MixRun& run, u32 groups) {
    runGroupsBody<V, G>(run, groups);
}

template <unsigned V, GainForm G>
[[gnu::target("avx2")]] void runGroupsAvx2(MixRun& run, u32 groups) {
    runGroupsBody<V, G>(run, groups);
}

// The run compiled for the kernel set S (see mix_kernel_set.h).
template <unsigned V, MixKernelSet S, GainForm G>
void runGroups(MixRun& run, u32 groups) {
    if constexpr (S != MixKernelSet::Baseline && HasEightFrameForm<V, G>) {
        if constexpr (S == MixKernelSet::Avx512) groups -= 4 * runSixteensAvx512<V, G>(run, groups / 4);
        runEightsAvx2<V, G>(run, groups / 2);
        if (groups % 2 != 0) runGroupsAvx2<V, G>(run, 1);
    } else if constexpr (S != MixKernelSet::Baseline) {
        runGroupsAvx2<V, G>(run, groups);
    } else {
        runGroupsSse2<V, G>(run, groups);
    }
}

template <unsigned V, MixKernelSet S>
void runFrames(MixRun& run, u32 frames) {
    using Var = Variant<V>;
    static_assert(!Var::Checked, "checked frames are single frames: scalar only");

    const u32 groups = frames / 4;
    const Gain32 rampLeft = Var::Ramp ? run.rampLeft : 0;
    const Gain32 rampRight = Var::Ramp ? run.rampRight : 0;
    if (groups == 0 || !gainsInRange(run.gainLeft, rampLeft, groups * 4, GainLimit) ||
        !gainsInRange(run.gainRight, rampRight, groups * 4, GainLimit)) {
        mix::runFrames<V>(run, frames);
        return;
    }
    if constexpr (Var::Ramp) {
        runGroups<V, S, GainForm::Split>(run, groups);
    } else {
        // A run without a ramp takes the one-product form wherever it is exact: every such run of 8-bit data
        // and, with 16-bit data, every run at gains up to unity.
        const bool product = !Var::Wide || (gainsInRange(run.gainLeft, 0, 1, SmallGainLimit) &&
                                            gainsInRange(run.gainRight, 0, 1, SmallGainLimit));
        if (product) {
            runGroups<V, S, GainForm::Product>(run, groups);
        } else {
            runGroups<V, S, GainForm::Split>(run, groups);
        }
    }
    if (const u32 rest = frames - groups * 4; rest > 0) mix::runFrames<V>(run, rest);
}

} // namespace qv2::mix::simd

#endif
