// FastTracker E: the extended commands, by the parameter's high nibble.
#include "engine/effects/flow_commands.h"
#include "engine/effects/ft_effects.h"
#include "engine/effects/note_commands.h"
#include "engine/effects/pitch_commands.h"

namespace qv2 {

namespace {

// E1l and E2l at tick 0: l sixteenths of a semitone (0: the memory, which shares VolumeSlideMemory).
void finePorta(const EffectCall& c, int direction) {
    if (c.tick != 0) return;
    if (c.lo() != 0) c.v.VolumeSlideMemory = c.lo();
    const u8 l = c.v.VolumeSlideMemory & 0x0F;
    if (l != 0) SlidePitch(c.v, direction * l / 192.0);
}

} // namespace

void FTExtendedEffect(const EffectCall& c) {
    TVoice& v = c.v;
    const u8 l = c.lo();
    const bool first = c.tick == 0;
    switch (c.hi()) {
    case 0x1: finePorta(c, 1); break;
    case 0x2: finePorta(c, -1); break;
    case 0x4:
        if (first) v.VibratoWaveform = l;
        break;
    case 0x6:
    case 0xE:
    case 0xF: RunFlowCommand(FastTrackerFlow(FTExtendedCommand, c.x), c.tick); break;
    case 0x7:
        if (first) v.TremoloWaveform = l;
        break;
    case 0x9: Retrigger(c, l); break;
    case 0xA:
        if (first) v.Volume = RaiseVolume(v.Volume, l * VolumeUnit, FullVolume);
        break;
    case 0xB:
        if (first) v.Volume = LowerVolume(v.Volume, l * VolumeUnit);
        break;
    case 0xC: NoteCut(c, l); break;
    case 0xD: NoteDelay(c, l); break;
    default: break; // E0, E3, E8; E5 acts when the note starts
    }
}

} // namespace qv2
