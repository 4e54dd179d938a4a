// Any module through the module loader's readers, then about a second of it rendered in the export play
// state at an odd buffer size: a song that loads must play without a fault (the sanitizers and the
// song's invariants decide). The first byte chooses the reader.
#include <vector>

#include "core/audio_settings.h"
#include "core/export_settings.h"
#include "core/file_state.h"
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
#include "file_fuzzing.h"
#include "formats/modules/module_loader.h"

using namespace qv2;

namespace {

constexpr const char* Extensions[] = {".qv2", ".xm", ".it", ".s3m", ".mod", ".umx"};
constexpr u32 OddFrames = 733;
constexpr u32 RenderFrames = 44100;

void initEngine() {
    // The static runs this once per process. Its FreshSong scope ends at once; it is there so that
    // the song model is initialised before the engine is set up.
    static const bool done = [] {
        (void)fuzz::FreshSong();
        InstallEngineLink();
        InitPlayerCode();
        RegisterFilters();
        RegisterBuiltinEffects();
        MixFreq = 44100;
        OutputBytesPerSample = 2;
        OutputChannels = 2;
        // Four bytes a frame, for two channels of 16-bit samples: 733 * 4 = 2932.
        WaveBufferBytes = OddFrames * 4;
        MixingMethodIndex = 1;
        SelectMixingMethod();
        return true;
    }();
    (void)done;
}

void render() {
    UpdateSamplesPerTick();
    if (!AllocMixBuffers()) return;
    std::vector<u8> buffer(u64{FramesPerBuffer} * 4);
    SoundEnabled.store(1);
    CurPosition = 0;
    CurPattern = OrderList[0];
    ExportSettings.FromPosition = 0;
    // The invariants checked before rendering keep SongLength at 1 or more, so this cannot wrap.
    ExportSettings.ToPosition = static_cast<u16>(SongLength - 1);
    StartPlay(PlayExport);
    // At 733 frames a buffer this takes 61 passes, 44713 frames, as 60 give only 43980.
    for (u32 done = 0; done < RenderFrames;) {
        // The frame count, pointer and index are set again on each pass, so every pass renders
        // into the same buffer.
        BufferFrames.store(FramesPerBuffer);
        WaveBufferPtrs[0] = buffer.data();
        OutputBufferIndex = 0;
        const u32 before = FramesPlayed.load();
        RenderAudio();
        const u32 produced = FramesPlayed.load() - before;
        done += produced;
        // A short buffer ends the run; without this, a pass that produces nothing would repeat
        // forever.
        if (produced < FramesPerBuffer) break;
    }
    // Playing stops before the buffers go: the output pointer refers to the local vector, which
    // dies on return, so it must not stay set.
    StopPlay();
    SoundEnabled.store(0);
    WaveBufferPtrs[0] = nullptr;
    FreeMixBuffers();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* bytes, std::size_t size) {
    if (size < 1) return 0;
    initEngine();
    // Taken after initEngine, whose own scope clears the song, and held until rendering is over.
    const auto song = fuzz::FreshSong();
    const std::string file = fuzz::InputFile(
        std::string("input") + Extensions[bytes[0] % std::size(Extensions)], bytes + 1, size - 1);
    const bool loaded = LoadModule(file);
    fuzz::CheckSongInvariants();
    if (loaded) render();
    return 0;
}
