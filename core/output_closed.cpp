#include "core/audio_settings.h"
#include "core/engine_link.h"
#include "core/play_control.h"
#include "core/play_state.h"

namespace qv2 {

void WithOutputClosed(bool reopenAlways, const std::function<void()>& change) {
    const u8 state = PlayState.load();
    const bool wasOpen = SoundEnabled.load() != 0;
    PlayState.store(PlayStopped, std::memory_order_release);
    StopPlay();
    engineLink().closeSound();
    change();
    if (reopenAlways || wasOpen) engineLink().openSound();
    // Playing on needs the output: when it failed to reopen, playback stays stopped.
    if (state != PlayStopped && SoundEnabled.load() != 0) {
        PlayState.store(state, std::memory_order_release);
        StartPlay(state);
    }
}

} // namespace qv2
