// The Filter effect: a symmetric FIR kernel of half length N over the track's ring, one product per pair of
// taps. Each output lane is (left and right alike, frame p):
//   y = sum j < N of (((x[p - 2N + j] + x[p - 1 - j]) shr 6) * h[j]) shr 7  +  ((x[p - N] shr 6) * h[N]) shr
//   7
// The vector form computes the same lanes with the same wrapping operations, eight at a time.
#include <algorithm>
#include <cstring>

#include "core/audio_settings.h"
#include "engine/mix/mix_kernel_set.h"
#include "engine/track_fx/fx_arith.h"
#include "engine/track_fx/track_effects.h"

#if defined(__x86_64__)
#include "engine/intrinsics.h"
#endif

namespace qv2 {

namespace {

using fx::add;
using fx::mul;

// Lanes [from, to) of the chunk; x is the source at the chunk's start, lane k the value k of it.
void filterLanes(const s32* x, s32* dst, u64 from, u64 to, int n, const s32* h) {
    const s64 n2 = s64{n} * 2;
    for (u64 k = from; k < to; ++k) {
        const s32* at = x + k;
        s32 y = mul(at[-n2] >> 6, h[n]) >> 7;
        for (int j = 0; j < n; ++j) y = add(y, mul(add(at[-2 * n2 + 2 * j], at[-2 - 2 * j]) >> 6, h[j]) >> 7);
        dst[k] = add(dst[k], y);
    }
}

#if defined(__x86_64__)
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i load(const s32* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

[[gnu::target("avx2")]] u64 filterLanesAvx2(const s32* x, s32* dst, u64 lanes, int n, const s32* h) {
    const s64 n2 = s64{n} * 2;
    const u64 vectorLanes = lanes & ~u64{7};
    const __m256i middle = _mm256_set1_epi32(h[n]);
    for (u64 k = 0; k < vectorLanes; k += 8) {
        const s32* at = x + k;
        __m256i y = _mm256_srai_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(load(at - n2), 6), middle), 7);
        for (int j = 0; j < n; ++j) {
            const __m256i pair = _mm256_add_epi32(load(at - 2 * n2 + 2 * j), load(at - 2 - 2 * j));
            const __m256i product = _mm256_mullo_epi32(_mm256_srai_epi32(pair, 6), _mm256_set1_epi32(h[j]));
            y = _mm256_add_epi32(y, _mm256_srai_epi32(product, 7));
        }
        auto* out = reinterpret_cast<__m256i*>(dst + k);
        _mm256_storeu_si256(out, _mm256_add_epi32(_mm256_loadu_si256(out), y));
    }
    return vectorLanes;
}
#endif

} // namespace

void FxFilter(u32 track, u32 frames, u32 ringPos, s32* source, s32* destination) {
    if (track >= NumMixTracks) return;
    if (FIRKernelRate[track] != MixFreq) UpdateFilterKernel(static_cast<u8>(track));
    const int n = FIRKernelLength[track];
    const s32* h = FIRKernels[track];
    const fx::Ring ring(track, ringPos, source);
    // Reads reach 2N frames back: near the ring's start they find the frames before the wrap in the history
    // area, which takes a copy of the ring's tail (unchanged until the ring comes round to it again).
    if (ringPos < 2u * static_cast<u32>(n)) {
        const u32 tail = std::min(ring.length, MixHistoryFrames);
        std::memcpy(ring.base - u64{tail} * 2, ring.base + u64{ring.length - tail} * 2,
                    u64{tail} * 2 * sizeof(s32));
    }
    const u64 lanes = u64{frames} * 2;
    u64 done = 0;
#if defined(__x86_64__)
    if (ActiveMixKernelSet() >= MixKernelSet::Avx2) done = filterLanesAvx2(source, destination, lanes, n, h);
#endif
    filterLanes(source, destination, done, lanes, n, h);
}

} // namespace qv2
