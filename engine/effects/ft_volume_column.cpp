// The FastTracker volume column, which runs before the cell's effect.
#include <algorithm>

#include "engine/effects/ft_effects.h"
#include "engine/effects/pitch_commands.h"

namespace qv2 {

// Dispatches on the column's high nibble, with the low nibble as the amount; each case checks the
// tick itself, and a column below $10 does nothing.
void FTVolumeColumn(const EffectCall& c, u8 column) {
    TVoice& v = c.v;
    const u8 n = column & 0x0F;
    const bool first = c.tick == 0;
    switch (column >> 4) {
    case 0x1:
    case 0x2:
    case 0x3:
    case 0x4:
    case 0x5:
        // $10..$5F count on as one range across the five cases, 0 to 79 units, capped at
        // FullVolume: $35 gives 37 units.
        if (first) v.Volume = v.NoteVolume = std::min((column - 0x10) * VolumeUnit, FullVolume);
        break;
    case 0x6:
        if (!first) v.Volume = LowerVolume(v.Volume, n * VolumeUnit);
        break;
    case 0x7:
        if (!first) v.Volume = RaiseVolume(v.Volume, n * VolumeUnit, FullVolume);
        break;
    case 0x8:
        if (first) v.Volume = LowerVolume(v.Volume, n * VolumeUnit);
        break;
    case 0x9:
        if (first) v.Volume = RaiseVolume(v.Volume, n * VolumeUnit, FullVolume);
        break;
    case 0xA: v.VibratoSpeed = n; break;
    case 0xB: Vibrato(v, TrackerWave, TrackerVibratoDivisor, 0, n); break;
    case 0xC:
        // $C0..$CF give 0 to 240, so 255 is out of reach here.
        if (first) v.Panning = static_cast<u8>(n * 16);
        break;
    // No tick check: $D2 steps by 2 on tick 0 as well.
    case 0xD: v.Panning = PanBy(v.Panning, -n); break;
    case 0xE: v.Panning = PanBy(v.Panning, n); break;
    // $F3 acts like effect 3 with parameter $30.
    case 0xF: TrackerTonePortamento(v, c.tick, static_cast<u8>(n * 16)); break;
    default: break;
    }
}

} // namespace qv2
