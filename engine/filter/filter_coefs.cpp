// Filter coefficients: the formulas, the stable range and the per-instrument table.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "core/audio_settings.h"
#include "core/song_state.h"
#include "engine/filter/instrument_filter.h"
#include "engine/render_entries.h"

namespace qv2 {

namespace {

// The rate the whole table was computed for (0: not yet, or not all of it at one rate).
std::atomic<u32> CoefsRate{0};

double mixRate() {
    return std::max<u32>(MixFreq, 1);
}

} // namespace

double CutoffCoefficient(double hz, double rate) {
    return 2.0 - 2.0 * std::cos(2.0 * std::numbers::pi * hz / rate);
}

double ResonanceCoefficient(double resonance) {
    const double q = std::pow((resonance + 2.0) / 138.0, 0.25);
    return std::isfinite(q) ? std::clamp(q, 0.0, 1.0) : 0.0;
}

double StableCutoff(double f, double q) {
    if (!std::isfinite(f) || !std::isfinite(q)) return 0.0;
    return std::clamp(f, 0.0, (2.0 + 2.0 * std::clamp(q, 0.0, 1.0)) * FilterStableMargin);
}

double CommandCutoff(double code, double divisor) {
    return CutoffCoefficient(125.0 * std::exp2(code / divisor), mixRate());
}

void CalcInstrumentFilter(u8 instrument) {
    const TInstrument& ins = Instruments[instrument];
    const u32 rate = std::max<u32>(MixFreq, 1);
    const double q = ResonanceCoefficient(ins.Resonance);
    const double f = CutoffCoefficient(std::min<u32>(ins.Cutoff, rate / 4), rate);
    InstrumentFilterCoefs[instrument] = {StableCutoff(f, q), q};
    // Computed at another rate than the rest of the table (the rate changed since the last render): the next
    // render computes them all again, even when the rate is back to the table's by then.
    if (CoefsRate.load(std::memory_order_relaxed) != rate) CoefsRate.store(0, std::memory_order_relaxed);
}

void ClearInstrumentFilters() {
    std::fill(std::begin(InstrumentFilterCoefs), std::end(InstrumentFilterCoefs), TFilterCoefs{});
    CoefsRate.store(0, std::memory_order_relaxed);
}

void RefreshFilterCoefsForRate() {
    const u32 rate = MixFreq;
    if (CoefsRate.load(std::memory_order_relaxed) == rate) return;
    for (int i = 1; i <= MaxInstruments; ++i) CalcInstrumentFilter(static_cast<u8>(i));
    CoefsRate.store(rate, std::memory_order_relaxed);
}

} // namespace qv2
