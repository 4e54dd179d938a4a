// Impulse Tracker S: the extended commands, by the parameter's high nibble; tick 0 unless said.
#include "engine/effects/flow_commands.h"
#include "engine/effects/it_effects.h"
#include "engine/effects/note_commands.h"

namespace qv2 {

namespace {

// S7l for l = 3..6: the new-note action (0 cut, 1 continue, 2 note off, 3 fade).
void newNoteAction(TVoice& v, u8 l) {
    if (l < 3 || l > 6) return;
    v.NewNoteAction = static_cast<u16>((v.NewNoteAction & 0xFF00) | (l - 3));
}

} // namespace

void ITExtendedEffect(const EffectCall& c) {
    TVoice& v = c.v;
    const u8 l = c.lo();
    const bool first = c.tick == 0;
    switch (c.hi()) {
    case 0x3:
        if (first) v.VibratoWaveform = l;
        break;
    case 0x4:
        if (first) v.TremoloWaveform = l;
        break;
    case 0x6:
    case 0xB:
    case 0xE: RunFlowCommand(ImpulseTrackerFlow(ITExtendedCommand, c.x), c.tick); break;
    case 0x7:
        if (first) newNoteAction(v, l);
        break;
    case 0x8:
        if (first) v.Panning = l != 0 ? static_cast<u8>(16 * l) : u8{1};
        break;
    case 0x9:
        if (first) v.Surround = v.Polarity = l;
        break;
    case 0xC: NoteCut(c, l); break;
    case 0xD: NoteDelay(c, l); break;
    default: break; // S0, S1, S2, S5, SA, SF
    }
}

} // namespace qv2
