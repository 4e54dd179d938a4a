/*
 * Plays the loaded song once from its first position through the configured ALSA output and blocks
 * until it is over. It renders nothing itself: after StartPlay it only polls PlayState and
 * FramesPlayed. The result is 1 if the output did not open, otherwise 0, even when the engine
 * stopped early.
 */
#include "play_output.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/audio_settings.h"
#include "core/config.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/services.h"
#include "core/short_string.h"
#include "core/song_state.h"
#include "core/song_walk.h"
#include "engine/output/output_state.h"
#include "engine/output/sound_devices.h"
#include "engine/output/sound_output.h"
#include "platform/audio/alsa_audio.h"
#include "terminal_prompter.h"

namespace qv2::bench {

namespace {

constexpr u32 PollMs = 50;

const char* modeName() {
    if (UseDirectSound != 0) return DSWriteCursorMode != 0 ? "ring, write cursor" : "ring, play cursor";
    return CallbackThreadMode != 0 ? "buffer queue" : "looping ring";
}

} // namespace

int PlayThroughOutput() {
    TerminalPrompter prompter;
    // Declared after the prompter, so it is destroyed first and never outlives what it points to.
    ScopedServices services{&prompter, nullptr, nullptr};
    ReadConfiguration();
    CloseConfigurationKeys();
    audio::AlsaAudio alsa;
    SetSoundBackends(&alsa, nullptr);
    InitSoundDevices();

    int result = 1;
    if (OpenSound()) {
        SongTimeTo(0, SongLength);
        u64 songFrames = 0;
        for (u16 p = 0; p < std::min<u16>(SongLength, 256); ++p) songFrames += PositionLengths[p];
        std::printf("qv2-render: playing %.1f s through \"%s\" (%s), %u Hz, %u buffers of %u frames\n",
                    static_cast<double>(songFrames) / MixFreq,
                    std::string(FieldView(OutputDeviceName)).c_str(), modeName(), MixFreq, WaveBufferCount,
                    WaveBufferBytes / OutputBlockAlign);
        CurPosition = 0;
        CurPattern = OrderList[0];
        StartPlay(PlaySong);
        // FramesPlayed counts what was rendered; the device plays it a ring later.
        const u64 tailMs = u64{RingBytes} * 1000 / (u64{MixFreq} * OutputBlockAlign) + PollMs;
        while (PlayState.load() != PlayStopped && FramesPlayed.load() < songFrames) clock().sleepMs(PollMs);
        // A ring of 65536 bytes at 44100 Hz and 4 bytes a frame gives 371 + 50 = 421 ms; closing
        // at once would cut off the song's end.
        clock().sleepMs(static_cast<u32>(tailMs));
        // Read before CloseSound, so nothing that closing does to PlayState can change the
        // message.
        const bool stoppedEarly = PlayState.load() == PlayStopped;
        CloseSound();
        std::printf("qv2-render: %s\n", stoppedEarly ? "playback stopped by the engine" : "song ended");
        result = 0;
    }
    // The backend is a local object, so the global pointer to it is dropped on both paths before
    // returning.
    SetSoundBackends(nullptr, nullptr);
    return result;
}

} // namespace qv2::bench
