/*
 * Drives the engine without a sound device: a local buffer stands in as wave buffer 0, and
 * RenderAudio is called in a loop to fill it. InitOfflineEngine has to run first, then
 * SetOutputFormat, then RenderSong. Settings and progress pass through the engine's globals, so
 * only one render can run at a time.
 */
#include "offline_render.h"

#include <time.h>

#include <algorithm>
#include <vector>

#include "core/audio_settings.h"
#include "core/export_settings.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/tempo.h"
#include "engine/effects/builtin_effects.h"
#include "engine/engine_link_install.h"
#include "engine/filter/instrument_filter.h"
#include "engine/mix/mixing_methods.h"
#include "engine/mix_buffers.h"
#include "engine/render_audio.h"
#include "engine/render_state.h"
#include "engine/track_fx/track_effects.h"

namespace qv2::bench {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void InitOfflineEngine() {
    InitSongModel();
    InstallEngineLink();
    InitPlayerCode();
    RegisterFilters();
    RegisterBuiltinEffects();
    FxInitRegistry();
}

void SetOutputFormat(unsigned rate, unsigned method) {
    MixFreq = rate;
    UpdateSamplesPerTick();
    OutputBytesPerSample = 2;
    OutputChannels = 2;
    WaveBufferBytes = DefaultWaveBufferBytes;
    MixingMethodIndex = static_cast<u8>(method);
    SelectMixingMethod();
}

RenderResult RenderSong(uint64_t maxFrames, const std::function<void(const void*, uint32_t)>& onBuffer) {
    RenderResult result;
    UpdateSamplesPerTick();
    if (!AllocMixBuffers()) return result;
    // Four bytes a frame: the two channels of two bytes that SetOutputFormat sets.
    std::vector<u8> buffer(u64{FramesPerBuffer} * 4);
    SoundEnabled.store(1);
    CurPosition = ExportSettings.FromPosition;
    CurPattern = OrderList[CurPosition];
    StartPlay(PlayExport);
    for (;;) {
        BufferFrames.store(FramesPerBuffer);
        WaveBufferPtrs[0] = buffer.data();
        OutputBufferIndex = 0;
        const u32 before = FramesPlayed.load();
        const double start = ThreadCpuSeconds();
        RenderAudio();
        result.cpuSeconds += ThreadCpuSeconds() - start;
        // The unsigned difference stays right even if the counter wraps during the call.
        const u32 produced = FramesPlayed.load() - before;
        // With a limit of 10000 and buffers of 4096 frames, the calls keep 4096, 4096 and 1808.
        // The subtraction can't go below zero, as the loop ends once the limit is reached.
        const u32 kept = maxFrames != 0
                             ? static_cast<u32>(std::min<uint64_t>(produced, maxFrames - result.frames))
                             : produced;
        onBuffer(buffer.data(), kept);
        result.frames += kept;
        if (produced < FramesPerBuffer) break; // the export range has ended
        if (maxFrames != 0 && result.frames >= maxFrames) break;
    }
    // Playback stops before the buffers go, and the global pointer is cleared because its target
    // is local to this function.
    StopPlay();
    SoundEnabled.store(0);
    WaveBufferPtrs[0] = nullptr;
    FreeMixBuffers();
    result.ok = true;
    return result;
}

} // namespace qv2::bench
