// Normalize, Reverse and Fade: in place on the selected frames.
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/sample_fx/sample_access.h"
#include "engine/sample_fx/sample_functions.h"

namespace qv2 {

using samplefn::Range;

u32 NormalizeSample(u32, u32, u32, s8* data, u32 size, u32 selStart, u32 selEnd, u32 bytes, u32 channels) {
    Range r{};
    if (!Range::make(data, size, selStart, selEnd, bytes, channels, r)) return 0;
    s32 peak = 0;
    for (u64 v = r.firstValue(); v < r.endValue(); ++v) {
        const s32 x = r.get(v);
        if (x == r.minValue()) return 0; // already at full scale on the negative side
        peak = std::max(peak, std::abs(x));
    }
    if (peak == 0) return 0;
    const float factor = static_cast<float>(r.maxValue()) / static_cast<float>(peak);
    for (u64 v = r.firstValue(); v < r.endValue(); ++v)
        r.set(v, static_cast<s32>(std::nearbyint(static_cast<float>(r.get(v)) * factor)));
    return 0;
}

u32 ReverseSample(u32, u32, u32, s8* data, u32 size, u32 selStart, u32 selEnd, u32 bytes, u32 channels) {
    Range r{};
    if (!Range::make(data, size, selStart, selEnd, bytes, channels, r) || r.end - r.start < 2) return 0;
    const u32 frameBytes = r.frameBytes();
    for (u32 a = r.start, b = r.end - 1; a < b; ++a, --b)
        std::swap_ranges(data + u64{a} * frameBytes, data + u64{a + 1} * frameBytes,
                         data + u64{b} * frameBytes);
    return 0;
}

// The gain of frame i of n: i/n fading in, 1 - i/n fading out (in double: no drift over long fades).
u32 FadeSample(u32 tag, u32, u32, s8* data, u32 size, u32 selStart, u32 selEnd, u32 bytes, u32 channels) {
    Range r{};
    if (!Range::make(data, size, selStart, selEnd, bytes, channels, r)) return 0;
    const double n = r.end - r.start;
    const bool in = tag != SampleFadeOut;
    for (u32 i = 0; i < r.end - r.start; ++i) {
        const double gain = in ? i / n : 1.0 - i / n;
        const u64 first = u64{r.start + i} * r.channels;
        for (u64 v = first; v < first + r.channels; ++v)
            r.set(v, static_cast<s32>(std::nearbyint(r.get(v) * gain)));
    }
    return 0;
}

} // namespace qv2
