// Auto-vibrato of instruments. Its factor rides on the step that the effect commands left for the tick and
// is taken off again at the next tick start, before the commands run, so slides, portamento and the vibrato
// commands always work from the step without it and the factor never accumulates.
#pragma once

#include "core/song_types.h"
#include "qv2/extension.h"

namespace qv2 {

// Per tick, while the voice is mixed: sweep, then step x 2^(cos(pos x 2pi/256) x depth / 196608), then the
// phase advances by the instrument's rate.
void ApplyAutoVibrato(TVoice& voice, int track, int voiceIndex);

// Tick start: every voice gets back the step it had before its factor.
void RemoveAutoVibrato();

// The voice records were cleared: no factor is outstanding.
void ForgetAutoVibrato();

} // namespace qv2
