// qv2-render: the offline render harness. Renders a module file, or a generated stress song, in the export
// play state into a 16-bit stereo WAV file as fast as it can and reports the render's speed. A measuring
// tool, not part of the program.
//
//   qv2-render [--rate HZ] [--interp 0|1] [--seconds S] INPUT OUTPUT.wav
//   qv2-render --stress VOICES [--seconds S] [--rate HZ] [--interp 0|1] OUTPUT.wav
//   qv2-render --play (INPUT | --stress VOICES [--seconds S])   (through the configured audio output)
//
// Last line: frames=N seconds=S cpu=C realtime=R (R = audio seconds per CPU second of rendering).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/audio_settings.h"
#include "core/config_state.h"
#include "core/export_settings.h"
#include "core/services.h"
#include "core/song_state.h"
#include "core/user_texts.h"
#include "engine/mix_buffers.h"
#include "engine/voices.h"
#include "formats/modules/module_loader.h"
#include "formats/samples/sample_registry.h"
#include "offline_render.h"
#include "play_output.h"
#include "stress_song.h"
#include "terminal_prompter.h"
#include "wav_file.h"

namespace {

using namespace qv2;

// Goes to stderr, with exit code 2, both when parse refuses the command line and when
// BuildStressSong refuses the song.
constexpr const char* Usage =
    "usage: qv2-render [--rate HZ] [--interp 0|1] [--seconds S] INPUT OUTPUT.wav\n"
    "       qv2-render --stress VOICES [--seconds S] [--rate HZ] [--interp 0|1] OUTPUT.wav\n"
    "       qv2-render --play (INPUT | --stress VOICES [--seconds S])\n"
    "\n"
    "Renders a module (any file the module loader reads) or a generated song in the export play state into "
    "a\n"
    "16-bit stereo WAV file as fast as it can.\n"
    "  INPUT            a module file; the whole song is rendered, at most S seconds when --seconds is "
    "given,\n"
    "                   else at most 20 minutes (a song that jumps back never ends)\n"
    "  --stress VOICES  1..128 voices always sounding (up to 4 per track on up to 32 tracks), looped 16-bit\n"
    "                   samples, every track replacing its oldest note every 8 rows, a vibrato command in\n"
    "                   every cell\n"
    "  --seconds S      stress song: at least S seconds of audio, in whole patterns (default 60)\n"
    "  --rate HZ        output rate (default 44100)\n"
    "  --interp M       0 no interpolation, 1 linear interpolation (default 1); also --method\n"
    "  --play           play the song through the configured audio output until it ends, instead of\n"
    "                   rendering a file (rate, format, method and device from the stored configuration)\n"
    "The last line reads: frames=N seconds=S cpu=C realtime=R (audio seconds per CPU second).\n";

// A module that jumps back to an earlier position plays for ever: without --seconds it stops here.
constexpr double DefaultModuleSeconds = 20 * 60;

// voices decides the kind of song: 0 means a module is loaded from input, any other value means a
// generated song and input stays empty. output stays empty when play is set.
struct RenderOptions {
    int voices = 0;
    double seconds = 0; // 0: not given
    unsigned rate = 44100;
    unsigned method = 1;
    bool play = false;
    std::string input;
    std::string output;
};

// Fills o from the command line; false means the caller prints the usage. An option that lacks its
// value matches none of the value branches, and its leading dash keeps it from being taken as a
// file, so it ends in the final else.
bool parse(int argc, char** argv, RenderOptions& o) {
    std::string files[2];
    int fileCount = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--stress" && hasValue) {
            o.voices = std::atoi(argv[++i]);
        } else if (a == "--seconds" && hasValue) {
            o.seconds = std::atof(argv[++i]);
            // 0 stands for "not given" in RenderOptions, so an explicit 0 is refused, as is text
            // that atof reads as 0.
            if (o.seconds <= 0) return false;
        } else if (a == "--rate" && hasValue) {
            o.rate = static_cast<unsigned>(std::atoi(argv[++i]));
        } else if ((a == "--interp" || a == "--method") && hasValue) {
            o.method = static_cast<unsigned>(std::atoi(argv[++i]));
        } else if (a == "--play") {
            o.play = true;
        } else if (!a.empty() && a[0] != '-' && fileCount < 2) {
            // The limit of two keeps the index inside files; a third name falls through to the
            // refusal below.
            files[fileCount++] = a;
        } else {
            return false;
        }
    }
    // The files expected: module to WAV 1 + 1 = 2, stress song to WAV 0 + 1 = 1, module played 1 +
    // 0 = 1, stress song played 0.
    const bool stress = o.voices != 0;
    // Files: the input unless the song is generated, then the output unless the song is played.
    if (fileCount != (stress ? 0 : 1) + (o.play ? 0 : 1)) return false;
    if (!stress) o.input = files[0];
    // The output is the last name given: files[1] after a module, files[0] for a stress song. The
    // count check above guarantees at least one name here.
    if (!o.play) o.output = files[fileCount - 1];
    // A negative voice count passed as a stress song above and is refused here. A negative method
    // has wrapped to a huge unsigned value, so the upper bound catches it.
    return (!stress || o.voices <= 128) && o.voices >= 0 && o.rate >= MinMixFreq && o.rate <= MaxMixFreq &&
           o.method <= 1;
}

// Counts the voices that hold sample data at this moment, over the whole TrackVoices array; each
// comparison adds 0 or 1.
int soundingVoices() {
    int n = 0;
    for (const TTrackVoices& t : TrackVoices)
        for (const TVoice& v : t.Voices) n += v.Data != nullptr;
    return n;
}

} // namespace

int main(int argc, char** argv) {
    RenderOptions o;
    if (!parse(argc, argv, o)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    bench::InitOfflineEngine();
    InitSampleFormats();
    Language = 1;
    SetLanguage();
    // Declared before services, which is given its address, so that it is destroyed after it.
    bench::TerminalPrompter terminal;
    const ScopedServices services(&terminal, &ui(), &qv2::clock());
    bench::SetOutputFormat(o.rate, o.method);
    const char* method = o.method == 1 ? "linear interpolation" : "no interpolation";
    // Stays 0 for a stress song, whose length is settled when it is built; only a module gets a
    // frame limit.
    u64 maxFrames = 0;
    if (o.voices != 0) {
        bench::StressSong song{};
        if (!bench::BuildStressSong(o.voices, o.seconds > 0 ? o.seconds : 60, song)) {
            std::fputs(Usage, stderr);
            return 2;
        }
        std::printf("qv2-render: %d voices on %d tracks, %u Hz, %s, %d positions\n", song.voices, song.tracks,
                    o.rate, method, song.positions);
    } else {
        if (!LoadModule(o.input)) {
            std::fprintf(stderr, "qv2-render: cannot load %s (the reason is above)\n", o.input.c_str());
            return 1;
        }
        // Positions count from 0, so a song of 40 positions is exported from 0 to 39.
        ExportSettings.FromPosition = 0;
        ExportSettings.ToPosition = static_cast<u16>(SongLength - 1);
        // Computed and compared as a double, and converted only once known to be below the WAV
        // limit, because converting a double too large for u64 is undefined. Without --seconds at
        // 44100 Hz: 1200 * 44100 = 52920000 frames.
        const double frames = (o.seconds > 0 ? o.seconds : DefaultModuleSeconds) * o.rate;
        maxFrames = frames < static_cast<double>(bench::WavFile::MaxFrames) ? static_cast<u64>(frames)
                                                                            : bench::WavFile::MaxFrames;
        std::printf("qv2-render: %s, %d tracks, %s mode, %u Hz, %s, %d positions\n", o.input.c_str(),
                    NumTracks, ModuleMode ? "XM" : "native", o.rate, method, SongLength);
    }
    // Leaves before the WAV file is opened, as o.output is empty here. maxFrames is not passed on,
    // so --seconds does not shorten a played module.
    if (o.play) return bench::PlayThroughOutput();

    // Opened before the render, so that a path that cannot be written fails at once and not after
    // the whole song.
    bench::WavFile wav(o.output, o.rate);
    if (!wav.ok()) {
        std::fprintf(stderr, "qv2-render: cannot write %s\n", o.output.c_str());
        return 1;
    }

    // Four rows of six ticks: at 882 samples a tick, 4 * 6 * 882 = 21168 frames. Read once the
    // song is in place and before rendering starts.
    const u32 warmUp = 4 * 6 * SamplesPerTick.load(); // the first four rows start the voices
    int minVoices = 0;
    int maxVoices = 0;
    bool counted = false;
    u64 written = 0;
    const bench::RenderResult r = bench::RenderSong(maxFrames, [&](const void* frames, u32 count) {
        wav.write(frames, count);
        written += count;
        // written already includes this buffer, so the one that crosses the warm-up is the first
        // counted. A buffer of any other size than a full one, such as a short last one, is left
        // out.
        if (written > warmUp && count == FramesPerBuffer) {
            const int voices = soundingVoices();
            // The first counted buffer sets both bounds; starting from the initial 0 would hold
            // the minimum at 0 for good.
            minVoices = counted ? std::min(minVoices, voices) : voices;
            maxVoices = counted ? std::max(maxVoices, voices) : voices;
            counted = true;
        }
    });
    if (!r.ok) {
        std::fputs("qv2-render: not enough memory for the mix buffers\n", stderr);
        return 1;
    }
    // Closed by hand so that a failed write ends in exit code 1 instead of a speed report for a
    // damaged file.
    if (!wav.close()) {
        std::fprintf(stderr, "qv2-render: error while writing %s\n", o.output.c_str());
        return 1;
    }
    const double seconds = static_cast<double>(r.frames) / o.rate;
    if (counted)
        std::printf("voices sounding after the first rows: %d..%d (cut notes fade for 64 samples)\n",
                    minVoices, maxVoices);
    else
        std::printf("voices sounding after the first rows: none counted (the song ends within them)\n");
    // render_process_bench.cpp finds the last "cpu=" in this output and reads the number after it
    // as seconds, so keep that name and unit. For example 60 s of audio in 0.5 s of CPU time gives
    // realtime=120.0; a CPU time of 0 prints 0.0 instead of dividing by it.
    std::printf("frames=%llu seconds=%.3f cpu=%.6f realtime=%.1f\n",
                static_cast<unsigned long long>(r.frames), seconds, r.cpuSeconds,
                r.cpuSeconds > 0 ? seconds / r.cpuSeconds : 0.0);
    return 0;
}
