#include "engine/pitch.h"

#include <algorithm>

#include "core/audio_settings.h"
#include "core/song_state.h"

namespace qv2 {

namespace {

constexpr int NoteUnity = 177; // NoteRatios index of a note at its reference
constexpr int FineUnity = 128; // FineRatios index of fine pitch 0

template <std::size_t N>
double ratio(const float (&table)[N], int index) {
    return table[std::clamp(index, 0, static_cast<int>(N) - 1)];
}

} // namespace

double PitchStep(u32 rate, int fine, int note, int base) {
    const double freq = std::max<u32>(MixFreq, 1);
    return static_cast<double>(rate) * ratio(FineRatios, fine + FineUnity) *
           ratio(NoteRatios, note - base + NoteUnity) / freq;
}

double BeatSyncStep(u32 beatLength) {
    const u32 tick = std::max<u32>(SamplesPerTick.load(std::memory_order_relaxed), 1);
    const u32 speed = std::max<u16>(Speed.load(std::memory_order_relaxed), 1);
    const u32 lpb = std::max<u16>(LPB.load(std::memory_order_relaxed), 1);
    return static_cast<double>(beatLength) / (static_cast<double>(tick) * speed * lpb);
}

u64 StepToFixed(double step) {
    if (!(step > 0.0)) return 0;
    if (step >= MaxVoiceStep) return static_cast<u64>(MaxVoiceStep) << 32;
    return FloatToFixed64(step);
}

void SetVoiceStep(TVoice& voice, double step) {
    const u64 fixed = StepToFixed(step);
    if (fixed != 0) SetVoiceStepFixed(voice, fixed);
}

u64 FloatToFixed64(double value) {
    if (!(value > 0.0)) return 0;
    constexpr double scale = 4294967296.0;
    if (value >= 4294967296.0) return ~u64{0};
    // The cast truncates, which for a positive value is the floor (std::floor is a library call here).
    const auto whole = static_cast<u64>(value);
    const auto frac =
        static_cast<u64>((value - static_cast<double>(whole)) * scale); // exact: at most 53 bits
    return (whole << 32) | std::min<u64>(frac, 0xFFFFFFFFu);
}

} // namespace qv2
