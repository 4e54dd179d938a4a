/*
 * Describes the controls of the built-in effect pages as one constant table, and converts between
 * parameter values and what bars, edits and small curve pictures show. PageOfSlot decides between
 * a built-in page, whose controls come from the table, and the Common page, whose rows CommonRows
 * builds from the effect's own parameter records. Those two functions read SlotRecalc and
 * TrackEffects. Nothing here stores a value in a parameter; results go back to the caller.
 */
#include "ui/windows/track_effects/logic/fx_controls.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "core/rounding.h"
#include "core/text_routines.h"
#include "engine/track_fx/track_effects.h"
#include "ui/windows/shared/logic/registry_names.h"

namespace qv2 {
namespace {

using K = FxControlKind;
using P = FxPage;

// The param numbers have gaps on some pages: Flange goes from 0 to 3. A control must therefore be
// matched to its parameter by param, not by its position in the table. FxControlShown also relies
// on the Filter numbers 2 and 3.
constexpr FxControlSpec Specs[] = {
    {P::Delay, 0, "Delay :", "Délai :", 0, 128, K::DelayBar},
    {P::Delay, 1, "Depth :", "Profondeur :", 0, 127, K::Bar},
    {P::Delay, 2, "Feedback :", "Réinjection :", 0, 127, K::Bar},
    {P::StereoDelay, 0, "Delay :", "Délai :", 0, 128, K::DelayBar},
    {P::StereoDelay, 1, "Depth :", "Profondeur :", 0, 127, K::Bar},
    {P::StereoDelay, 2, "Feedback :", "Réinjection :", 0, 127, K::Bar},
    {P::StereoDelay, 3, "Wave :", "Onde :", 0, 0, K::Wave},
    {P::StereoDelay, 4, "Period :", "Période :", 16, 1024, K::PeriodBar},
    {P::StereoDelay, 5, "Amplitude :", "Amplitude :", 0, 127, K::Bar},
    {P::Filter, 0, "Type :", "Type :", 0, 7, K::FilterType},
    {P::Filter, 1, "Cutoff :", "Coupure :", 0, 22050, K::Bar},
    {P::Filter, 2, "Resonance :", "Résonance :", 0, 128, K::Bar},
    {P::Filter, 3, "Width :", "Largeur :", 0, 22050, K::Bar},
    {P::Flange, 0, "Delay:", "Délai :", 0, 1024, K::Bar},
    {P::Flange, 3, "Wave :", "Onde :", 0, 0, K::Wave},
    {P::Flange, 4, "Period :", "Période :", 16, 1024, K::PeriodBar},
    {P::Flange, 5, "Amplitude :", "Amplitude :", 0, 127, K::Bar},
    {P::AnalogFilter, 1, "Cutoff :", "Coupure :", 100, 11000, K::Bar},
    {P::AnalogFilter, 2, "Resonance :", "Résonance :", 0, 128, K::Bar},
    {P::AnalogFilter, 3, "Wave :", "Onde :", 0, 0, K::Wave},
    {P::AnalogFilter, 4, "Period :", "Période :", 2, 1024, K::PeriodBar},
    {P::AnalogFilter, 5, "Amplitude :", "Amplitude :", 0, 127, K::Bar},
    {P::Distortion, 0, "Level :", "Niveau :", 0, 84, K::DbBar},
    {P::Distortion, 1, "Thresold :", "Seuil :", 0, 60, K::DbBar},
    {P::Distortion, 2, "Curvature :", "Courbure :", 0, 128, K::Bar},
};

// Bar position that reads as 0 dB. The Distortion level range 0..84 thus shows as -60 to 24 dB.
constexpr int DbZero = 60;
constexpr int MaxDelayTicks = 128;
constexpr int MaxDelayLines = 32;

constexpr int FilterBandPass = 2;
constexpr int FilterBiNotch = 4;
constexpr int FilterBiPeak = 6;

} // namespace

FxPage PageOfSlot(int slot) {
    if (slot < 0 || slot >= NumEffectSlots) return FxPage::Common;
    // The cast below works only while the FxPage values before Common equal the slot numbers.
    if (slot < static_cast<int>(FxPage::Common) && SlotRecalc[slot] != EffectRecalc::Extension)
        return static_cast<FxPage>(slot);
    return FxPage::Common;
}

std::span<const FxControlSpec> FxControlSpecs() {
    return Specs;
}

int BarStep(int min, int max) {
    // A range of 16..1024 gives 100.8, so 101. A range of 0..4 rounds to 0 and is raised to 1, so
    // the step is never zero.
    return std::max<int>(1, static_cast<int>(RoundHalfEven(static_cast<long double>(max - min) / 10)));
}

bool FxControlShown(const FxControlSpec& spec, int filterType) {
    if (spec.page != FxPage::Filter) return true;
    if (spec.param == 2) return filterType >= FilterBandPass;
    if (spec.param == 3) return filterType == FilterBiNotch || filterType == FilterBiPeak;
    return true;
}

BarRange DelayBarRange(bool lines, int speed, int lpb) {
    const int s = std::max(speed, 1);
    const int l = std::max(lpb, 1);
    if (lines) return {0, MaxDelayLines, l, l};
    // With speed 6, ticks mode pages by 12 and marks each 6 ticks, one line's worth.
    return {0, MaxDelayTicks, 2 * s, s};
}

int DelayBarOf(int p0, bool lines, int speed) {
    if (!lines) return std::clamp(p0, 0, MaxDelayTicks);
    // Rounding makes the trip through lines lossy: P0 100 at speed 6 shows as 17, which
    // DelayParamOf turns into 102. The clamp comes before the narrowing to int.
    const auto bar = RoundHalfEven(static_cast<long double>(p0) / std::max(speed, 1));
    return static_cast<int>(std::clamp<std::int64_t>(bar, 0, MaxDelayLines));
}

int DelayParamOf(int bar, bool lines, int speed) {
    return lines ? bar * std::max(speed, 1) : bar;
}

std::string FxEditText(FxControlKind kind, int value) {
    if (kind == K::DbBar) return std::to_string(value - DbZero) + " dB";
    return std::to_string(value);
}

int FxEditValue(FxControlKind kind, std::string_view text, int min, int max) {
    // Undoes the offset of FxEditText: "-12 dB" gives -12 + 60 = 48. The sum is 64-bit and is
    // clamped before it is narrowed to int.
    const s64 v = kind == K::DbBar ? s64{DigitsToIntSigned(text)} + DbZero : s64{DigitsToInt(text)};
    return static_cast<int>(std::clamp<s64>(v, min, max));
}

std::array<CommonRow, 8> CommonRows(int slot) {
    std::array<CommonRow, 8> rows{};
    if (slot < 0 || slot >= NumEffectSlots) return rows;
    const TTrackEffect& fx = TrackEffects[slot];
    for (int p = 0; p < NumEffectParams; ++p) {
        const TTrackEffectParam& param = fx.Params[p];
        // A skipped parameter leaves its row hidden at its own index, so row p always belongs to
        // parameter p.
        if (param.Min >= param.Max) continue;
        CommonRow& r = rows[static_cast<std::size_t>(p)];
        r.shown = true;
        // The length is bounded by the array size, so a name that fills the array without a
        // terminating zero is not read past its end.
        r.name = ShownRegistryName({param.Name, strnlen(param.Name, sizeof param.Name)});
        r.min = static_cast<int>(param.Min);
        r.max = static_cast<int>(param.Max);
        r.step = BarStep(r.min, r.max);
    }
    return rows;
}

std::array<int, 32> FilterResponseRows(int type) {
    // Each response as a gain 0..1 over x 0..1 (log-like frequency axis), drawn from row 14 (silence) to
    // row 2 (full).
    const auto bump = [](double x, double centre, double width) {
        // Bell curve: 1 at the centre, about 0.37 one width away from it.
        const double d = (x - centre) / width;
        return std::exp(-d * d);
    };
    std::array<int, 32> rows{};
    for (int i = 0; i < 32; ++i) {
        // Dividing by 31 puts the last column exactly at x = 1.
        const double x = i / 31.0;
        double g = 0;
        switch (type) {
        case 0: g = x < 0.5 ? 1.0 : std::max(0.0, 1.0 - (x - 0.5) * 2.2); break;      // low-pass
        case 1: g = x > 0.5 ? 1.0 : std::max(0.0, 1.0 - (0.5 - x) * 2.2); break;      // hi-pass
        case 2: g = bump(x, 0.5, 0.16); break;                                        // band-pass
        case 3: g = 1.0 - bump(x, 0.5, 0.1); break;                                   // notch
        case 4: g = 1.0 - bump(x, 0.33, 0.07) - bump(x, 0.67, 0.07); break;           // bi-notch
        case 5: g = 0.45 + 0.55 * bump(x, 0.5, 0.1); break;                           // peak
        case 6: g = 0.45 + 0.55 * (bump(x, 0.33, 0.07) + bump(x, 0.67, 0.07)); break; // bi-peak
        default: g = 0.5 + 0.5 * std::cos(x * 6 * std::numbers::pi); break;           // phaser: a comb
        }
        // Rows count downwards, hence the subtraction: gain 0.5 gives 14 - 6 = row 8. The clamp
        // keeps sums and differences of bumps within rows 2..14.
        rows[static_cast<std::size_t>(i)] = 14 - static_cast<int>(std::lround(std::clamp(g, 0.0, 1.0) * 12));
    }
    return rows;
}

// One full cycle around row 8, starting and ending on it. The crest at column 8 reaches row 2 and
// the trough row 14, the same span as the filter curves.
std::array<int, 32> SineRows() {
    std::array<int, 32> rows{};
    for (int i = 0; i < 32; ++i)
        rows[static_cast<std::size_t>(i)] =
            8 - static_cast<int>(std::lround(6 * std::sin(i * 2 * std::numbers::pi / 31)));
    return rows;
}

} // namespace qv2
