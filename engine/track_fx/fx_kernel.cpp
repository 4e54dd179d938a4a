// The Filter effect's kernels and Distortion's derived values.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/track_fx/track_effects.h"

namespace qv2 {

namespace {

// Turns user parameters into the integers the block routines multiply by. ComputeFilterKernel
// samples one half of a symmetric impulse response, taps[0] the farthest from the centre and
// taps[n] the centre itself, scaled so that 8192 is unity. UpdateFilterKernel stores the result
// for FxFilter. RecalcDistortion instead rewrites the parameter array in place, leaving gain and
// threshold where FxDistortion reads them.
constexpr double Pi = std::numbers::pi;
constexpr int LastType = 7;

// The order is fixed: P0 is compared with these values, `middle` is indexed by them, and
// everything from BandPass on uses the band limits.
enum FilterType { LowPass, HighPass, BandPass, Notch, BiNotch, Peak, BiPeak, Phaser };

s32 tap(double v) {
    // Rounded to nearest, halves to even; values beyond the 32-bit range (resonances a file can bring)
    // saturate.
    return static_cast<s32>(std::clamp(std::nearbyint(v), -2147483648.0, 2147483647.0));
}

} // namespace

// Both failures return before taps is touched. n may not exceed MaxFilterLength, the size of
// FIRWindow.
bool ComputeFilterKernel(const EffectValues& params, u32 rate, int n, s32* taps) {
    const int type = params[0];
    if (type > LastType || rate == 0) return false;
    const double fc = std::min(params[1] / double(rate), 0.5);
    const double r = params[2] / 64.0;
    const double w = std::min(params[3] / double(rate), 0.5);
    double b = 1.0 / 32;
    double c = type == BiNotch || type == BiPeak ? fc - w / 2 : fc;
    if (type >= BandPass) {
        // The band is kept inside 0..0.5.
        if (c < b) {
            // Keeps the upper edge and moves the lower one to 0: c = 0.01 and b = 0.03125 both
            // become 0.020625, so the band still ends at 0.04125. b must be taken from the new c.
            c = (b + c) / 2;
            b = c;
        } else if (c + b > 0.5) {
            // The mirror case: the lower edge stays and the upper one moves to 0.5.
            c = (0.5 + c - b) / 2;
            b = 0.5 - c;
        }
    }
    for (int k = 0; k < n; ++k) {
        // Runs from -n to -1 and never reaches 0, so the divisions by Pi * i hold; the centre tap
        // is set separately below.
        const double i = k - n;
        const double window = FIRWindow[k];
        const double band = std::sin(2 * Pi * b * i);
        double v = 0;
        switch (type) {
        case LowPass: v = 8192 * std::sin(2 * Pi * fc * i) * window / (Pi * i); break;
        case HighPass: v = -8192 * std::sin(2 * Pi * fc * i) * window / (Pi * i); break;
        case BandPass:
        case Peak: v = 16384 * std::cos(2 * Pi * c * i) * band * r * window / (Pi * i); break;
        case Notch: v = -16384 * std::cos(2 * Pi * c * i) * band * r * window / (Pi * i); break;
        case BiNotch:
            v = -16384 * (std::cos(2 * Pi * c * i) + std::cos(2 * Pi * (c + w) * i)) * band * r * window /
                (Pi * i);
            break;
        case BiPeak:
            v = 16384 * (std::cos(2 * Pi * c * i) + std::cos(2 * Pi * (c + w) * i)) * band * r * window /
                (Pi * i);
            break;
        default:
            v = 16384 * std::sin(Pi * b * i) *
                (std::cos(2 * Pi * (c + b / 2) * i) - std::cos(2 * Pi * (c - b / 2) * i)) * r * window /
                (Pi * i);
            break;
        }
        taps[k] = tap(v);
    }
    constexpr double Unity = 8192;
    const double middle[] = {16384 * fc,
                             Unity - 16384 * fc,
                             32768 * b * r,
                             Unity - 32768 * b * r,
                             Unity - 32768 * b * r,
                             Unity + 32768 * b * r,
                             Unity + 32768 * b * r,
                             Unity};
    // For a cutoff of 4000 at 44100 Hz the low-pass centre is 1486 and the high-pass centre 6706,
    // together unity.
    taps[n] = tap(middle[type]);
    return true;
}

// P0 and P1 are decibels offset by 60. A Level above 84 falls back to 60, which is 0 dB, not to
// the maximum.
void RecalcDistortion(EffectValues& params) {
    int level = params[0] - 60;
    int threshold = params[1] - 60;
    if (level > 24) {
        params[0] = 60;
        level = 0;
    }
    if (threshold > 0) {
        params[1] = 60;
        threshold = 0;
    }
    params[3] = static_cast<u16>(std::trunc(std::pow(10.0, level / 20.0) * 256));
    params[4] = static_cast<u16>(std::trunc(std::pow(10.0, threshold / 20.0) * 32768));
}

} // namespace qv2
