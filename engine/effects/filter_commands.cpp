// Native commands on the instrument filter of the track: cutoff and resonance codes, attack and decay. The
// cutoff codes are not limited to a quarter of the output rate; the filter keeps the coefficients stable.
#include <optional>

#include "engine/effects/native_commands.h"
#include "engine/filter/instrument_filter.h"

namespace qv2 {

namespace {

// Native cutoff codes: 125 Hz x 2^(code / 42.114), about 8.3 kHz at 255.
constexpr double NativeCutoffDivisor = 42.114;

std::optional<double> cutoff(u32 code) {
    if (code == 0) return std::nullopt;
    return CommandCutoff(code, NativeCutoffDivisor);
}

std::optional<double> resonance(u32 r, bool given) {
    if (!given) return std::nullopt;
    return ResonanceCoefficient(r);
}

} // namespace

// $20: h cutoff code, l resonance x 2 (0: unchanged, each).
void NativeCutoffResonance(u32, u32 tick, u32 param, TVoice* voice, u8*) {
    if (tick != 0) return;
    const u32 l = param & 0xFF;
    SetFilterTargets(*voice, cutoff(param >> 8), resonance(l / 2, l != 0));
}

// $21: h attack + 1, l decay + 1 (0: unchanged, each).
void NativeAttackDecay(u32, u32 tick, u32 param, TVoice* voice, u8*) {
    if (tick != 0) return;
    const u32 h = param >> 8;
    const u32 l = param & 0xFF;
    if (h != 0) voice->FilterAttack = static_cast<u16>(h - 1);
    if (l != 0) voice->FilterDecay = static_cast<u16>(l - 1);
}

// $22: h's high nibble the cutoff code's high nibble, its low nibble the resonance in eighths; l the attack
// (l div 8) and the decay (l and $F); 0 leaves each as it is.
void NativeFilterAll(u32, u32 tick, u32 param, TVoice* voice, u8*) {
    if (tick != 0) return;
    const u32 h = param >> 8;
    const u32 l = param & 0xFF;
    SetFilterTargets(*voice, cutoff(h & 0xF0), resonance(8 * (h & 0x0F) + 8, (h & 0x0F) != 0));
    if (l / 8 >= 1) voice->FilterAttack = static_cast<u16>(l / 8 - 1);
    if ((l & 0x0F) >= 1) voice->FilterDecay = static_cast<u16>(2 * (l & 0x0F) - 1);
}

} // namespace qv2
