// The Player: the render context of the wave output in callback-thread mode. The device hands each played
// buffer back to the Player thread, which renders the next audio into it and queues it again, so the device
// plays straight from the output buffers without copying.
#pragma once

#include "core/song_types.h"

namespace qv2 {

// A buffer came back from the device (the Player thread). While sound is enabled it is rendered, one
// output buffer of frames; before that (and while the output closes) it is filled with silence. Either
// way it is queued again, so that no buffer is lost. Does nothing once PlayerThreadId is 0.
void PlayerBufferDone(u32 index);

} // namespace qv2
