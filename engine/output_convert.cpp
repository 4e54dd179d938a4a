#include "engine/output_convert.h"

#include <algorithm>
#include <cstring>

#include "core/audio_settings.h"
#include "core/play_state.h"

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

// Branch-free, so that the compiler vectorises it: this runs over every output sample. The sums stay within
// 32 bits (a value shifted right by at least 1, plus 1).
u32 to16Stereo(const s32* m, u32 frames, u8* out, int shift, bool exporting) {
    const s32 hi = exporting ? 32767 : PlayingMax16;
    const s32 round = exporting && shift > 0 ? 1 : 0; // the last bit shifted out, when exporting
    const int below = shift > 0 ? shift - 1 : 0;
    const u64 n = u64{frames} * 2;
    u32 clips = 0;
    for (u64 i = 0; i < n; ++i) {
        const s32 v = (m[i] >> shift) + ((m[i] >> below) & round);
        clips += static_cast<u32>(v < -32768) + static_cast<u32>(v > hi);
        put16(out + i * 2, std::clamp(v, -32768, hi));
    }
    return clips;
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
