// Changing the number of song tracks: the mix buffers follow it, so the audio output is closed meanwhile.
#include <algorithm>

#include "core/audio_settings.h"
#include "core/engine_link.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/services.h"
#include "core/song_ops.h"
#include "core/song_state.h"

namespace qv2 {

void SetTrackCount(u16 count) {
    if (count == NumTracks) return;
    count = std::clamp<u16>(count, 1, MaxSongTracks);
    const u8 state = PlayState.load();
    PlayState.store(PlayStopped, std::memory_order_release);
    StopPlay();
    engineLink().closeSound();
    NumTracks = count;
    ui().tracksChanged();
    engineLink().openSound();
    // Playing on needs the output: when it failed to reopen, playback stays stopped.
    if (state != PlayStopped && SoundEnabled.load() != 0) {
        PlayState.store(state, std::memory_order_release);
        StartPlay(state);
    }
}

} // namespace qv2
