#include "core/play_control.h"

#include "core/audio_settings.h"
#include "core/engine_link.h"
#include "core/loop_jumps.h"
#include "core/play_state.h"
#include "core/services.h"
#include "core/song_state.h"

namespace qv2 {

namespace {

constexpr auto relaxed = std::memory_order_relaxed;

// Playback begins from the stopped state: the editor's position, a fresh tick and fresh counters.
void takeEditorPosition(bool resetRows) {
    PlayPosition.store(CurPosition, relaxed);
    PlayPattern.store(CurPattern, relaxed);
    PlayDrumPattern.store(CurDrumPattern, relaxed);
    if (resetRows) {
        PlayRow.store(0, relaxed);
        PlayDrumRow.store(0, relaxed);
    }
    PlayTick.store(0, relaxed);
    PatternLoopCount.store(0, relaxed);
    PatternLoopRow.store(0, relaxed);
    PatternLoopActive.store(0, relaxed);
    ExportLoopJumps.reset();
    PatternDelayCount.store(0, relaxed);
    TickFramesLeft.store(0, relaxed); // the first render begins a tick at once
    FramesPlayed.store(0, relaxed);
    PlayStartTime.store(clock().tickCount(), relaxed);
    ClipCount.store(0, relaxed);
    ClipLamp.store(0, relaxed);
}

} // namespace

void StartPlay(u8 mode) {
    if (mode < PlaySong || mode > PlayPauseToggle) return;
    if (SoundEnabled.load() == 0) {
        // Until the engine installs its link the output never opens, so nothing starts.
        engineLink().openSound();
        if (SoundEnabled.load() == 0) return; // the output reported its own error
    }
    engineLink().applyTrackMuteSolo();

    const u8 state = PlayState.load(std::memory_order_acquire);
    bool resetRows = ShiftDown == 0;
    if (mode == PlayPauseToggle) {
        resetRows = false;
        if (state != PlayStopped) {
            LastPlayMode.store(state, relaxed);
            mode = PlayStopped; // the rows stop; voices and position stay as they are
        } else {
            mode = LastPlayMode.load(relaxed);
        }
    }
    if (state == PlayStopped) takeEditorPosition(resetRows);
    PlayState.store(mode, std::memory_order_release);
    ui().transportChanged(mode);
}

void StopPlay() {
    PlayState.store(PlayStopped, std::memory_order_release);
    // The engine clears the voice records under the render gate, so a render never sees half a voice.
    engineLink().clearVoices();
    PlayTick.store(0, relaxed);
    TickFramesLeft.store(0, relaxed);
    ui().transportChanged(PlayStopped);
}

} // namespace qv2
