// The once-per-tick advance of a song-track voice's fade-out and its volume and panning envelope positions,
// after the voice was mixed in the chunk that started the tick.
#pragma once

#include "qv2/extension.h"

namespace qv2 {

void AdvanceVoiceEnvelopes(TVoice& v);

} // namespace qv2
