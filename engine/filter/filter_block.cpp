// The filter's block routines: a track's region filtered in place, frame by frame, left then right with
// their own state; the coefficient ramp advances once per frame. The whole state stays in locals for the
// block and is stored back once.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/song_state.h"
#include "engine/filter/instrument_filter.h"
#include "engine/voices.h"

namespace qv2 {

namespace {

s32 saturate(s64 y) {
    return static_cast<s32>(
        std::clamp<s64>(y, std::numeric_limits<s32>::min(), std::numeric_limits<s32>::max()));
}

double finiteOr0(double x) {
    return std::isfinite(x) ? x : 0.0;
}

struct FilterState {
    double f, q, fStep, qStep;
    u32 ramp;
    double low[2], band[2];
};

// Values written from outside (extensions reach the voice records) are brought inside the stable range.
FilterState load(const TVoice& v) {
    FilterState s{v.FilterF,
                  v.FilterQ,
                  v.FilterFStep,
                  v.FilterQStep,
                  v.FilterRampLength,
                  {v.FilterLowLeft, v.FilterLowRight},
                  {v.FilterBandLeft, v.FilterBandRight}};
    s.q = std::clamp(finiteOr0(s.q), 0.0, 1.0);
    s.f = StableCutoff(s.f, s.q);
    if (!std::isfinite(s.fStep) || !std::isfinite(s.qStep)) {
        s.fStep = s.qStep = 0.0;
        s.ramp = 0;
    }
    for (int ch = 0; ch < 2; ++ch) {
        s.low[ch] = finiteOr0(s.low[ch]);
        s.band[ch] = finiteOr0(s.band[ch]);
    }
    return s;
}

void store(TVoice& v, const FilterState& s) {
    v.FilterF = s.f;
    v.FilterQ = s.q;
    v.FilterFStep = s.fStep;
    v.FilterQStep = s.qStep;
    v.FilterRampLength = s.ramp;
    v.FilterLowLeft = s.low[0];
    v.FilterLowRight = s.low[1];
    v.FilterBandLeft = s.band[0];
    v.FilterBandRight = s.band[1];
}

// After each frame while the coefficient ramp runs. The steps are finite (load checked them): clamping keeps
// every step of the ramp stable.
void stepRamp(FilterState& s) {
    if (s.ramp == 0) return;
    s.q = std::clamp(s.q + s.qStep, 0.0, 1.0);
    s.f = std::clamp(s.f + s.fStep, 0.0, (2.0 + 2.0 * s.q) * FilterStableMargin);
    --s.ramp;
}

template <bool HighPass>
void filterBlock(u32 track, u32 addToOutput, u32 frames, s32* region, s32* output) {
    if (track >= MaxSongTracks) return;
    TVoice& v = TrackVoices[track].Voices[0];
    FilterState s = load(v);
    const bool add = addToOutput != 0;
    for (u64 i = 0; i < u64{frames} * 2; i += 2) {
        for (int ch = 0; ch < 2; ++ch) {
            const s32 x = region[i + ch];
            const double step = (x - s.low[ch]) * s.f + s.band[ch];
            s.low[ch] += step;
            s.band[ch] = step * s.q;
            const s32 low = SaturatingRound(s.low[ch]);
            const s32 y = HighPass ? saturate(s64{x} - low) : low;
            region[i + ch] = y;
            if (add)
                output[i + ch] = static_cast<s32>(static_cast<u32>(output[i + ch]) + static_cast<u32>(y));
        }
        stepRamp(s);
    }
    // A state that left the numbers (a resonance driven past any bound) starts again from silence.
    for (int ch = 0; ch < 2; ++ch) {
        if (!std::isfinite(s.low[ch]) || !std::isfinite(s.band[ch])) s.low[ch] = s.band[ch] = 0.0;
    }
    store(v, s);
}

} // namespace

bool FilterAtRest(u32 track) {
    if (track >= MaxSongTracks) return true;
    const FilterState s = load(TrackVoices[track].Voices[0]);
    if (s.ramp != 0) return false;
    for (int ch = 0; ch < 2; ++ch)
        if (s.band[ch] != 0.0 || (0.0 - s.low[ch]) * s.f != 0.0 || SaturatingRound(s.low[ch]) != 0)
            return false;
    return true;
}

bool FilterPassSilence(u32 track, u32 frames) {
    if (track >= MaxSongTracks) return false;
    TVoice& v = TrackVoices[track].Voices[0];
    FilterState s = load(v);
    constexpr double Negligible = 0x1p-300;
    for (int ch = 0; ch < 2; ++ch)
        if (!(std::abs(s.low[ch]) <= Negligible && std::abs(s.band[ch]) <= Negligible)) return false;
    for (u32 i = 0; i < frames && s.ramp > 0; ++i) stepRamp(s);
    store(v, s);
    return true;
}

void FilterLowPass(u32 track, u32 addToOutput, u32 frames, s32* region, s32* output) {
    filterBlock<false>(track, addToOutput, frames, region, output);
}

void FilterHighPass(u32 track, u32 addToOutput, u32 frames, s32* region, s32* output) {
    filterBlock<true>(track, addToOutput, frames, region, output);
}

} // namespace qv2
