// The Analog Filter: a resonant two-pole low-pass per channel on the track's ring, its coefficients ramped
// frame by frame toward the targets its tick routine sets (with an LFO on the cutoff).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/audio_settings.h"
#include "core/song_state.h"
#include "engine/filter/instrument_filter.h"
#include "engine/track_fx/fx_arith.h"
#include "engine/track_fx/track_effects.h"

namespace qv2 {

namespace {

// Q < 1 and F within reach of the stable range: resonance at most 128, LFO amplitude at most 127.
constexpr u16 MaxResonance = 128;
constexpr u16 MaxAmplitude = 127;

bool finite(const TAnalogFilterState& s) {
    return std::isfinite(s.F) && std::isfinite(s.Q) && std::isfinite(s.FStep) && std::isfinite(s.QStep) &&
           std::isfinite(s.BandL) && std::isfinite(s.BandR) && std::isfinite(s.LowL) && std::isfinite(s.LowR);
}

// A state or coefficient that left the numbers starts again from silence.
void keepFinite(TAnalogFilterState& s) {
    if (!finite(s)) s = {};
}

} // namespace

void FxAnalogFilter(u32 track, u32 frames, u32, s32* source, s32* destination) {
    if (track >= NumMixTracks) return;
    TAnalogFilterState& state = AnalogFilterStates[track];
    keepFinite(state);
    double f = state.F, q = state.Q;
    const double fStep = state.FStep, qStep = state.QStep;
    u32 ramp = state.RampCount;
    double low[2] = {state.LowL, state.LowR};
    double band[2] = {state.BandL, state.BandR};
    for (u64 k = 0; k < u64{frames} * 2; k += 2) {
        for (int ch = 0; ch < 2; ++ch) {
            const double v = (source[k + ch] - low[ch]) * f + band[ch];
            low[ch] += v;
            band[ch] = v * q;
            const s32 out = SaturatingRound(low[ch]);
            source[k + ch] = out;
            destination[k + ch] = fx::add(destination[k + ch], out);
        }
        if (ramp > 0) {
            q += qStep;
            f += fStep;
            --ramp;
        }
    }
    state = {f, q, fStep, qStep, ramp, band[0], band[1], low[0], low[1]};
    keepFinite(state);
}

void FxAnalogFilterTick(u32 track, void* settings, u32) {
    if (track >= NumMixTracks || settings == nullptr) return;
    auto& t = *static_cast<TTrackSettings*>(settings);
    const EffectValues p = EffectValuesOf(t);
    TAnalogFilterState& state = AnalogFilterStates[track];
    keepFinite(state);
    const double s = std::sin(2 * std::numbers::pi * LFOPhase[track] / std::max<u16>(p[4], 2));
    ++LFOPhase[track];
    const double g = 1 - s * s * std::min(p[5], MaxAmplitude) / 128;
    const u32 rate = std::max<u32>(MixFreq, 1);
    const auto cutoff = static_cast<u16>(std::min<u32>(p[1], rate / 4));
    t.EffectParams[1] = cutoff;
    const double targetF = 2 - 2 * std::cos(2 * std::numbers::pi * cutoff * g / rate);
    const double targetQ = std::pow((std::min(p[2], MaxResonance) + 2) / 138.0, 0.25);
    const u32 spt = std::max<u32>(SamplesPerTick.load(std::memory_order_relaxed), 1);
    state.FStep = (targetF - state.F) / spt;
    state.QStep = (targetQ - state.Q) / spt;
    state.RampCount = spt;
}

} // namespace qv2
