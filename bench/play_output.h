// qv2-render --play: the song in memory played through the configured audio output until it ends, to listen
// to the engine and to watch the output keep time on a real device.
#pragma once

namespace qv2::bench {

// Reads the stored configuration, opens its output on ALSA, plays the song from its first position and
// returns once the song's length has been heard (or playback stopped by itself). 0 on success, 1 when the
// output does not open.
int PlayThroughOutput();

} // namespace qv2::bench
