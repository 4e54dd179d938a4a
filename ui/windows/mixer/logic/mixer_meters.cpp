/*
 * Turns peak levels into lit meter heights and runs the periodic steps that take peaks and update
 * the clip lamp. The peaks, ClipCount, ClipLamp and the ready flag are atomics, since another
 * thread may change them between two steps. Halving the peaks at each take is what makes a meter
 * fall gradually once the sound stops.
 */
#include "ui/windows/mixer/logic/mixer_meters.h"

#include <algorithm>
#include <cmath>

#include "core/audio_settings.h"
#include "core/play_state.h"
#include "core/rounding.h"

namespace qv2 {
namespace {

std::array<u8, MeterLevelCount> BuildLevels() {
    std::array<u8, MeterLevelCount> t{};
    // Starts at 1 because log10(0) has no finite value. Index 512 gives 128 − 12.84, rounded to
    // 115; index 1023 rounds to 128 and is limited to 127.
    for (int i = 1; i < MeterLevelCount; ++i) {
        const long double db =
            128.0L + (128.0L / 60.0L) * 20.0L * std::log10(static_cast<long double>(i) / 1024.0L);
        t[static_cast<std::size_t>(i)] = static_cast<u8>(std::clamp<std::int64_t>(RoundHalfEven(db), 0, 127));
    }
    return t;
}

constexpr int ClipsToLight = 7;

} // namespace

const std::array<u8, MeterLevelCount>& MeterLevels() {
    static const std::array<u8, MeterLevelCount> table = BuildLevels();
    return table;
}

// Level 16384 gives index 512 and height 115, shown as 112 in style 1, 114 in styles 0 and 2, and
// 115 in style 3.
int MeterHeight(s32 level, int style) {
    const int index = std::clamp(level >> 5, 0, MeterLevelCount - 1);
    const int h = MeterLevels()[static_cast<std::size_t>(index)];
    if (style == 1) return h & ~3;
    return style == 3 ? h : h & ~1;
}

bool TakePeaks(std::atomic<u8>& ready, std::atomic<s32>* peaks, s32* display, int count) {
    // Clearing the flag claims this set of peaks; when it was not set, display keeps its previous
    // values.
    if (ready.exchange(0, std::memory_order_acq_rel) == 0) return false;
    for (int i = 0; i < count; ++i) display[i] = peaks[i].load(std::memory_order_relaxed);
    for (int i = 0; i < count; ++i) {
        s32 v = peaks[i].load(std::memory_order_relaxed);
        // A failed exchange reloads v, so the next attempt halves the newer peak.
        while (!peaks[i].compare_exchange_weak(v, v >> 1, std::memory_order_relaxed)) {
        }
    }
    return true;
}

ClipLampStep StepClipLamp(u8& lampShown) {
    ClipLampStep step;
    if (ClipCount.load(std::memory_order_relaxed) > ClipsToLight) ClipLamp.store(1);
    const u8 lamp = ClipLamp.load();
    if (lamp == lampShown) return step;
    step.redrawMaster = true;
    lampShown = lamp;
    if (lamp != 0 && AutoAmplification != 0 && Amplification > 0) {
        --Amplification;
        ClipLamp.store(0);
        lampShown = 0;
        // Restarting the count means that eight more clips are needed before the lamp lights and
        // the gain drops again.
        ClipCount.store(0);
        step.gainLowered = true;
    }
    return step;
}

} // namespace qv2
