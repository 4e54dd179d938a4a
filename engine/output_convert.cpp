#include "engine/output_convert.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include "engine/intrinsics.h"
#endif

#include "core/audio_settings.h"
#include "core/play_state.h"
#include "engine/mix/mix_kernel_set.h"

namespace qv2 {

namespace {

constexpr s32 PlayingMax16 = 0x7FBF; // 16-bit stereo output while playing stops short of full scale

struct Clamp {
    s32 lo, hi;
    u32 clips = 0;
    s32 operator()(s64 v) {
        if (v < lo) {
            ++clips;
            return lo;
        }
        if (v > hi) {
            ++clips;
            return hi;
        }
        return static_cast<s32>(v);
    }
};

void put16(u8* out, s32 v) {
    const auto s = static_cast<s16>(v);
    std::memcpy(out, &s, sizeof s);
}

u32 to32(const s32* m, u32 frames, u8* out, bool stereo) {
    if (stereo) {
        std::memcpy(out, m, u64{frames} * 8);
        return 0;
    }
    for (u32 i = 0; i < frames; ++i) {
        const auto v = static_cast<s32>((s64{m[2 * i]} + m[2 * i + 1]) >> 1);
        std::memcpy(out + u64{i} * 4, &v, sizeof v);
    }
    return 0;
}

// The rule for one value: >> shift, plus the last bit shifted out when `round` is 1, clamped to -32768..hi.
// The sum stays within 32 bits (a value shifted right by at least 1, plus 1).
u32 to16StereoScalar(const s32* m, u64 count, u8* out, int shift, s32 round, s32 hi) {
    const int below = shift > 0 ? shift - 1 : 0;
    u32 clips = 0;
    for (u64 i = 0; i < count; ++i) {
        const s32 v = (m[i] >> shift) + ((m[i] >> below) & round);
        clips += static_cast<u32>(v < -32768) + static_cast<u32>(v > hi);
        put16(out + i * 2, std::clamp(v, -32768, hi));
    }
    return clips;
}

#if defined(__SSE2__)
// The same rule eight values a step: this runs over every output sample, and SSE2 has no 32-bit min or max
// for the compiler to vectorise the clamp with. The saturating pack clamps to 16 bits, a 16-bit min to `hi`;
// the clips are counted on the 32-bit values. Returns the values converted (a multiple of 8).
u64 to16StereoSimd(const s32* m, u64 count, u8* out, int shift, s32 round, s32 hi, u32& clips) {
    const __m128i by = _mm_cvtsi32_si128(shift);
    const __m128i byBelow = _mm_cvtsi32_si128(shift > 0 ? shift - 1 : 0);
    const __m128i roundBit = _mm_set1_epi32(round);
    const __m128i hi32 = _mm_set1_epi32(hi);
    const __m128i lo32 = _mm_set1_epi32(-32768);
    const __m128i hi16 = _mm_set1_epi16(static_cast<s16>(hi));
    auto value = [&](const s32* p) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        return _mm_add_epi32(_mm_sra_epi32(x, by), _mm_and_si128(_mm_sra_epi32(x, byBelow), roundBit));
    };
    // Minus 1 for each value outside -32768..hi (it is below or above, never both).
    auto outside = [&](__m128i v) {
        return _mm_add_epi32(_mm_cmpgt_epi32(v, hi32), _mm_cmplt_epi32(v, lo32));
    };
    __m128i clipped = _mm_setzero_si128(); // minus the clips, per lane: one add a step, off the critical path
    const u64 simdCount = count & ~u64{7};
    for (u64 i = 0; i < simdCount; i += 8) {
        const __m128i a = value(m + i);
        const __m128i b = value(m + i + 4);
        clipped = _mm_add_epi32(clipped, _mm_add_epi32(outside(a), outside(b)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * 2), _mm_min_epi16(_mm_packs_epi32(a, b), hi16));
    }
    alignas(16) s32 lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), clipped);
    clips = 0u - static_cast<u32>(lanes[0]) - static_cast<u32>(lanes[1]) - static_cast<u32>(lanes[2]) -
            static_cast<u32>(lanes[3]);
    return simdCount;
}

// The same with AVX2, sixteen values a step, for the processors that have it (see mix_kernel_set.h). The
// pack works within 128-bit halves; a 64-bit permute puts its results back in order.
[[gnu::target("avx2")]] u64 to16StereoAvx2(const s32* m, u64 count, u8* out, int shift, s32 round, s32 hi,
                                           u32& clips) {
    const __m128i by = _mm_cvtsi32_si128(shift);
    const __m128i byBelow = _mm_cvtsi32_si128(shift > 0 ? shift - 1 : 0);
    const __m256i roundBit = _mm256_set1_epi32(round);
    const __m256i hi32 = _mm256_set1_epi32(hi);
    const __m256i lo32 = _mm256_set1_epi32(-32768);
    const __m256i hi16 = _mm256_set1_epi16(static_cast<s16>(hi));
    __m256i clipped = _mm256_setzero_si256();
    const u64 simdCount = count & ~u64{15};
    for (u64 i = 0; i < simdCount; i += 16) {
        __m256i v[2];
        for (int k = 0; k < 2; ++k) {
            const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(m + i + 8 * k));
            v[k] = _mm256_add_epi32(_mm256_sra_epi32(x, by),
                                    _mm256_and_si256(_mm256_sra_epi32(x, byBelow), roundBit));
            clipped = _mm256_add_epi32(
                clipped, _mm256_add_epi32(_mm256_cmpgt_epi32(v[k], hi32), _mm256_cmpgt_epi32(lo32, v[k])));
        }
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packs_epi32(v[0], v[1]), 0xD8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i * 2), _mm256_min_epi16(packed, hi16));
    }
    alignas(32) s32 lanes[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), clipped);
    clips = 0;
    for (s32 lane : lanes) clips -= static_cast<u32>(lane);
    return simdCount;
}
#endif

u32 to16Stereo(const s32* m, u32 frames, u8* out, int shift, bool exporting) {
    const s32 hi = exporting ? 32767 : PlayingMax16;
    const s32 round = exporting && shift > 0 ? 1 : 0; // the last bit shifted out, when exporting
    const u64 count = u64{frames} * 2;
    u32 clips = 0;
    u64 done = 0;
#if defined(__SSE2__)
    u32 more = 0;
    if (ActiveMixKernelSet() >= MixKernelSet::Avx2)
        done = to16StereoAvx2(m, count, out, shift, round, hi, clips);
    done += to16StereoSimd(m + done, count - done, out + done * 2, shift, round, hi, more);
    clips += more;
#endif
    return clips + to16StereoScalar(m + done, count - done, out + done * 2, shift, round, hi);
}

u32 to16Mono(const s32* m, u32 frames, u8* out, int shift) {
    Clamp clamp{-32768, 32767};
    for (u32 i = 0; i < frames; ++i) {
        const s32 l = clamp(s64{m[2 * i]} >> shift);
        const s32 r = clamp(s64{m[2 * i + 1]} >> shift);
        put16(out + u64{i} * 2, (l + r) >> 1);
    }
    return clamp.clips;
}

u32 to8(const s32* m, u32 frames, u8* out, int shift, bool stereo) {
    Clamp clamp{-128, 127};
    for (u32 i = 0; i < frames; ++i) {
        const s32 l = clamp(s64{m[2 * i]} >> shift);
        const s32 r = clamp(s64{m[2 * i + 1]} >> shift);
        if (stereo) {
            out[2 * u64{i}] = static_cast<u8>(l + 0x80);
            out[2 * u64{i} + 1] = static_cast<u8>(r + 0x80);
        } else {
            out[i] = static_cast<u8>(((l + r) >> 1) + 0x80);
        }
    }
    return clamp.clips;
}

} // namespace

OutputFormat CurrentOutputFormat() {
    return {OutputBytesPerSample, OutputChannels, std::min<u8>(Amplification, 12),
            PlayState.load(std::memory_order_relaxed) == PlayExport};
}

u32 ConvertOutput(const s32* master, u32 frames, u8* out, const OutputFormat& f) {
    if (f.channels != 1 && f.channels != 2) return 0;
    const bool stereo = f.channels == 2;
    const int amp = std::min<int>(f.amplification, 12);
    switch (f.bytesPerSample) {
    case 4: return to32(master, frames, out, stereo);
    case 2:
        return stereo ? to16Stereo(master, frames, out, 12 - amp, f.exporting)
                      : to16Mono(master, frames, out, 12 - amp);
    case 1: return to8(master, frames, out, 20 - amp, stereo);
    default: return 0;
    }
}

void AddClipCount(u32 clips) {
    if (clips == 0) return;
    u8 current = ClipCount.load(std::memory_order_relaxed);
    u8 next = 0;
    do {
        next = static_cast<u8>(std::min<u32>(current + clips, 255));
    } while (!ClipCount.compare_exchange_weak(current, next, std::memory_order_relaxed));
}

} // namespace qv2
