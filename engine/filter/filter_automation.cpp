// Automation of the instrument filter: slots 10..13 of a pattern's automation blocks set the targets of the
// song tracks' filters (cutoff, resonance, attack, decay); the control routines then ramp towards them.
#include <algorithm>
#include <cmath>

#include "core/audio_settings.h"
#include "core/play_state.h"
#include "core/rounding.h"
#include "core/song_state.h"
#include "engine/automation_points.h"
#include "engine/filter/instrument_filter.h"
#include "engine/render_tick.h"
#include "engine/row_pointers.h"
#include "engine/voices.h"

namespace qv2 {

namespace {

// The numbers must stay consecutive, as FilterAutomationTick loops from CutoffSlot to DecaySlot
// and uses each as mask bit and slot index.
enum FilterSlot : int { CutoffSlot = 10, ResonanceSlot = 11, AttackSlot = 12, DecaySlot = 13 };

u16 roundedTicks(long double value) {
    // Clamping before the narrowing matters: 65536 becomes 65535 instead of wrapping to 0, and
    // negative values become 0.
    return static_cast<u16>(std::clamp<s64>(RoundHalfEven(value), 0, 0xFFFF));
}

void apply(TVoice& v, int slot, long double value) {
    switch (slot) {
    case CutoffSlot: {
        const double rate = std::max<u32>(MixFreq, 1);
        // The cutoff is held to a quarter of the mixing rate, 12000 Hz at 48000; the rate is at
        // least 1, so it can't be a zero divisor.
        const double hz = std::min(static_cast<double>(value), rate / 4.0);
        v.FilterFTarget = StableCutoff(CutoffCoefficient(std::max(hz, 0.0), rate), v.FilterQTarget);
        break;
    }
    case ResonanceSlot:
        v.FilterQTarget = ResonanceCoefficient(static_cast<double>(value));
        // The stable cutoff depends on the resonance, so a new resonance target means checking the
        // cutoff target again.
        v.FilterFTarget = StableCutoff(v.FilterFTarget, v.FilterQTarget);
        break;
    case AttackSlot: v.FilterAttack = roundedTicks(value); break;
    case DecaySlot: v.FilterDecay = roundedTicks(value); break;
    default: break;
    }
}

} // namespace

void FilterAutomationTick() {
    // Pattern and row come from one noted value, so the two belong together; the modulo below
    // keeps the pattern inside the automation tables.
    const PlayedRow played = NotedRow();
    const u16 pattern = played.pattern % MaxPatterns;
    const u16 row = played.row;
    const u16 tick = PlayTick.load(std::memory_order_relaxed);
    const u16 speed = std::max<u16>(Speed.load(std::memory_order_relaxed), 1);
    const int tracks = SequencedTracks();
    for (int t = 0; t < tracks; ++t) {
        TVoice& v = TrackVoices[t].Voices[0];
        const TAutomationBlock* block = AutomationData[pattern][t];
        if (v.Instrument == 0 || block == nullptr) continue;
        const u32 mask = AutomationMask[pattern][t];
        for (int slot = CutoffSlot; slot <= DecaySlot; ++slot) {
            // Bit n stands for slot n, so cutoff is 0x400; a slot whose bit is clear leaves its
            // target as it was.
            if ((mask & (1u << slot)) == 0) continue;
            const AutomationSpot spot = ReadAutomation(block->Slots[slot], row, tick, speed);
            if (spot.kind != AutomationSpot::None) apply(v, slot, spot.value);
        }
    }
}

} // namespace qv2
