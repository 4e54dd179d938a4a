// qv2-render: the offline render harness. Renders a song in the export play state into a 16-bit stereo WAV
// file as fast as it can and reports the render's speed. A measuring tool, not part of the program.
//
//   qv2-render --stress VOICES [--seconds S] [--rate HZ] [--method 0|1] OUTPUT.wav
//
// Last line: frames=N seconds=S cpu=C realtime=R (R = audio seconds per CPU second of rendering).
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/audio_settings.h"
#include "core/export_settings.h"
#include "core/play_control.h"
#include "core/play_state.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "core/tempo.h"
#include "engine/engine_link_install.h"
#include "engine/mix/mixing_methods.h"
#include "engine/mix_buffers.h"
#include "engine/render_audio.h"
#include "engine/render_state.h"
#include "engine/voices.h"
#include "stress_song.h"
#include "wav_file.h"

namespace {

using namespace qv2;

constexpr const char* Usage =
    "usage: qv2-render --stress VOICES [--seconds S] [--rate HZ] [--method 0|1] OUTPUT.wav\n"
    "\n"
    "Renders a generated song in the export play state into a 16-bit stereo WAV file as fast as it can.\n"
    "  --stress VOICES  1..128 voices always sounding (up to 4 per track on up to 32 tracks), looped 16-bit\n"
    "                   samples, every track replacing its oldest note every 8 rows, a vibrato command in\n"
    "                   every cell (the vibrato does nothing until the pattern effect commands exist)\n"
    "  --seconds S      at least S seconds of audio, in whole patterns (default 60)\n"
    "  --rate HZ        output rate (default 44100)\n"
    "  --method M       0 no interpolation, 1 linear interpolation (default 1)\n"
    "The last line reads: frames=N seconds=S cpu=C realtime=R (audio seconds per CPU second).\n";

struct Options {
    int voices = 0;
    double seconds = 60;
    unsigned rate = 44100;
    unsigned method = 1;
    std::string output;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--stress" && hasValue) {
            o.voices = std::atoi(argv[++i]);
        } else if (a == "--seconds" && hasValue) {
            o.seconds = std::atof(argv[++i]);
        } else if (a == "--rate" && hasValue) {
            o.rate = static_cast<unsigned>(std::atoi(argv[++i]));
        } else if (a == "--method" && hasValue) {
            o.method = static_cast<unsigned>(std::atoi(argv[++i]));
        } else if (!a.empty() && a[0] != '-' && o.output.empty()) {
            o.output = a;
        } else {
            return false;
        }
    }
    return o.voices >= 1 && o.voices <= 128 && o.seconds > 0 && o.rate >= MinMixFreq &&
           o.rate <= MaxMixFreq && o.method <= 1 && !o.output.empty();
}

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int soundingVoices() {
    int n = 0;
    for (const TTrackVoices& t : TrackVoices)
        for (const TVoice& v : t.Voices) n += v.Data != nullptr;
    return n;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    InitSongModel();
    InstallEngineLink();
    InitPlayerCode();
    MixFreq = o.rate;
    UpdateSamplesPerTick();
    OutputBytesPerSample = 2;
    OutputChannels = 2;
    WaveBufferBytes = DefaultWaveBufferBytes;
    bench::StressSong song{};
    if (!bench::BuildStressSong(o.voices, o.seconds, song)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    MixingMethodIndex = static_cast<u8>(o.method);
    SelectMixingMethod();
    if (!AllocMixBuffers()) {
        std::fputs("qv2-render: not enough memory for the mix buffers\n", stderr);
        return 1;
    }
    bench::WavFile wav(o.output, o.rate);
    if (!wav.ok()) {
        std::fprintf(stderr, "qv2-render: cannot write %s\n", o.output.c_str());
        return 1;
    }
    std::printf("qv2-render: %d voices on %d tracks, %u Hz, %s, %d positions\n", song.voices, song.tracks,
                o.rate, o.method == 1 ? "linear interpolation" : "no interpolation", song.positions);

    std::vector<u8> buffer(u64{FramesPerBuffer} * 4);
    SoundEnabled.store(1);
    CurPosition = 0;
    CurPattern = OrderList[0];
    StartPlay(PlayExport);

    const u32 warmUp = 4 * 6 * SamplesPerTick.load(); // the first four rows start the voices
    int minVoices = 1 << 30;
    int maxVoices = 0;
    double cpu = 0;
    u64 frames = 0;
    for (;;) {
        BufferFrames.store(FramesPerBuffer);
        WaveBufferPtrs[0] = buffer.data();
        OutputBufferIndex = 0;
        const u32 before = FramesPlayed.load();
        const double start = cpuSeconds();
        RenderAudio();
        cpu += cpuSeconds() - start;
        const u32 produced = FramesPlayed.load() - before;
        wav.write(buffer.data(), produced);
        frames += produced;
        if (frames > warmUp && produced == FramesPerBuffer) {
            minVoices = std::min(minVoices, soundingVoices());
            maxVoices = std::max(maxVoices, soundingVoices());
        }
        if (produced < FramesPerBuffer) break; // the export range has ended
    }
    SoundEnabled.store(0);
    WaveBufferPtrs[0] = nullptr;
    FreeMixBuffers();
    if (!wav.close()) {
        std::fprintf(stderr, "qv2-render: error while writing %s\n", o.output.c_str());
        return 1;
    }
    const double seconds = static_cast<double>(frames) / o.rate;
    std::printf("voices sounding after the first rows: %d..%d (cut notes fade for 64 samples)\n", minVoices,
                maxVoices);
    std::printf("frames=%llu seconds=%.3f cpu=%.3f realtime=%.1f\n", static_cast<unsigned long long>(frames),
                seconds, cpu, cpu > 0 ? seconds / cpu : 0.0);
    return 0;
}
