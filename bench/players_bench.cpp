// The players comparison: the same module files rendered by this engine (linear interpolation), libxmp
// (linear) and libopenmpt (2-tap filter, linear) at 44100 Hz, 16-bit stereo, in one run. The set: XM stress
// modules of 8, 16 and 32 channels written by this program's XM writer (32 channels is what the song holds),
// generated IT, S3M and MOD songs of 8 and 32 channels (stress_modules.h), and the XM, IT, S3M and MOD files
// of the playback corpus. Every player renders the same number of frames of each file: what this
// engine plays of the song, at most MaxSeconds; the others loop the song if theirs is shorter. Only the
// rendering calls are timed (thread CPU time, around each call of one output buffer), never the loading; the
// fastest of three runs counts.
//
// One line per file, a line per format (players xm: ...), then the same files each rendered once more by a
// process of its own per player, start-up, loading and exit included (this program started again with
// --process: every player pays for the same libraries), and last over every file:
//   players: qv2=X libxmp=Y libopenmpt=Z (x real time, higher is better)
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <libopenmpt/libopenmpt.h>
#include <xmp.h>

#include "child_process.h"
#include "core/audio_settings.h"
#include "core/export_settings.h"
#include "core/song_state.h"
#include "formats/modules/module_loader.h"
#include "formats/samples/sample_registry.h"
#include "offline_render.h"
#include "stress_modules.h"
#include "stress_xm.h"

namespace {

namespace fs = std::filesystem;
using namespace qv2;

constexpr unsigned Rate = 44100;
constexpr double MaxSeconds = 60;
constexpr double StressSeconds = 30;
constexpr int StressChannels[] = {8, 16, 32};
// The other players render in calls of as many frames as this engine's output buffer, so that every player
// pays the same for the timing calls around them.
constexpr std::size_t ChunkFrames = DefaultWaveBufferBytes / 4;
// Each player renders each file this many times and the fastest run counts: the machine is shared, and the
// fastest run is the one least disturbed.
constexpr int Runs = 3;

struct Timing {
    double audio = 0; // seconds rendered
    double cpu = 0;
    double speed() const { return cpu > 0 ? audio / cpu : 0; }
};

std::vector<char> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// This engine: the module through the module loader, played in the export state. Frames rendered, or 0.
u64 renderQv2(const fs::path& file, double& cpu) {
    if (!LoadModule(file.string())) return 0;
    ExportSettings.FromPosition = 0;
    ExportSettings.ToPosition = static_cast<u16>(SongLength - 1);
    const bench::RenderResult r =
        bench::RenderSong(static_cast<u64>(MaxSeconds * Rate), [](const void*, u32) {});
    cpu = r.cpuSeconds;
    return r.ok ? r.frames : 0;
}

// libxmp, linear interpolation, looping for as long as asked. False when it cannot load the file.
bool renderXmp(const std::vector<char>& bytes, u64 frames, double& cpu) {
    xmp_context ctx = xmp_create_context();
    bool ok = xmp_load_module_from_memory(ctx, bytes.data(), static_cast<long>(bytes.size())) == 0;
    if (ok && xmp_start_player(ctx, Rate, 0) == 0) {
        xmp_set_player(ctx, XMP_PLAYER_INTERP, XMP_INTERP_LINEAR);
        std::vector<s16> buffer(ChunkFrames * 2);
        for (u64 done = 0; done < frames;) {
            const std::size_t n = static_cast<std::size_t>(std::min<u64>(ChunkFrames, frames - done));
            const double start = bench::ThreadCpuSeconds();
            const int result = xmp_play_buffer(ctx, buffer.data(), static_cast<int>(n * 4), 0);
            cpu += bench::ThreadCpuSeconds() - start;
            if (result != 0) break;
            done += n;
        }
        xmp_end_player(ctx);
    } else {
        ok = false;
    }
    if (ok) xmp_release_module(ctx);
    xmp_free_context(ctx);
    return ok;
}

// libopenmpt, a 2-tap (linear) interpolation filter, repeating for ever.
bool renderOpenmpt(const std::vector<char>& bytes, u64 frames, double& cpu) {
    openmpt_module* mod =
        openmpt_module_create_from_memory2(bytes.data(), bytes.size(), openmpt_log_func_silent, nullptr,
                                           openmpt_error_func_ignore, nullptr, nullptr, nullptr, nullptr);
    if (mod == nullptr) return false;
    openmpt_module_set_repeat_count(mod, -1);
    openmpt_module_set_render_param(mod, OPENMPT_MODULE_RENDER_INTERPOLATIONFILTER_LENGTH, 2);
    std::vector<s16> buffer(ChunkFrames * 2);
    for (u64 done = 0; done < frames;) {
        const std::size_t n = static_cast<std::size_t>(std::min<u64>(ChunkFrames, frames - done));
        const double start = bench::ThreadCpuSeconds();
        const std::size_t got = openmpt_module_read_interleaved_stereo(mod, Rate, n, buffer.data());
        cpu += bench::ThreadCpuSeconds() - start;
        if (got == 0) break;
        done += got;
    }
    openmpt_module_destroy(mod);
    return true;
}

// The files of the playback corpus's folder for the format (its extension without the dot), sorted.
std::vector<fs::path> corpusFiles(const std::string& format) {
    std::vector<fs::path> files;
    const fs::path folder = fs::path(QV2_CORPUS_DIR) / "playback" / format;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        std::string ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](char c) { return static_cast<char>(std::tolower(c)); });
        if (e.is_regular_file() && ext == "." + format) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct ModuleFile {
    fs::path path;
    std::string format; // xm, it, s3m, mod
};

constexpr const char* Formats[] = {"xm", "it", "s3m", "mod"};
constexpr std::pair<bench::StressFormat, const char*> StressFormats[] = {
    {bench::StressFormat::IT, "it"}, {bench::StressFormat::S3M, "s3m"}, {bench::StressFormat::MOD, "mod"}};
constexpr int StressModuleChannels[] = {8, 32};

// The generated songs in folder, then the corpus; false when a song cannot be written.
bool collectFiles(const fs::path& folder, std::vector<ModuleFile>& files, std::size_t& generated) {
    for (int channels : StressChannels) {
        const fs::path file = folder / ("stress-" + std::to_string(channels) + "ch.xm");
        if (!bench::WriteStressXM(channels, StressSeconds, file.string())) return false;
        files.push_back({file, "xm"});
    }
    for (const auto& [format, ext] : StressFormats) {
        for (int channels : StressModuleChannels) {
            const fs::path file = folder / ("stress-" + std::to_string(channels) + "ch." + ext);
            if (!bench::WriteStressModule(format, channels, StressSeconds, file.string())) return false;
            files.push_back({file, ext});
        }
    }
    generated = files.size();
    for (const char* format : Formats)
        for (const fs::path& file : corpusFiles(format)) files.push_back({file, format});
    return true;
}

// --process PLAYER FILE FRAMES: one player renders the file, as a process of its own for the whole-process
// comparison. Exits with 0 when the file was rendered.
int renderAsProcess(const std::string& player, const fs::path& file, u64 frames) {
    double cpu = 0;
    if (player == "qv2") {
        bench::InitOfflineEngine();
        InitSampleFormats();
        bench::SetOutputFormat(Rate, 1);
        return renderQv2(file, cpu) != 0 ? 0 : 1;
    }
    const std::vector<char> bytes = readAll(file);
    if (player == "libxmp") return renderXmp(bytes, frames, cpu) ? 0 : 1;
    if (player == "libopenmpt") return renderOpenmpt(bytes, frames, cpu) ? 0 : 1;
    return 2;
}

constexpr const char* Players[] = {"qv2", "libxmp", "libopenmpt"};

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--process")
        return renderAsProcess(argv[2], argv[3], std::strtoull(argv[4], nullptr, 10));
    // --keep DIR: the generated modules are written to DIR and kept (to listen to, or to render alone).
    const std::string keep = argc == 3 && std::string(argv[1]) == "--keep" ? argv[2] : "";
    bench::InitOfflineEngine();
    InitSampleFormats();
    bench::SetOutputFormat(Rate, 1);

    char pattern[] = "/tmp/qv2-players-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("bench_players");
        return 1;
    }
    const fs::path folder = keep.empty() ? fs::path(pattern) : fs::path(keep);
    std::vector<ModuleFile> files;
    std::size_t generated = 0;
    if (!collectFiles(folder, files, generated)) {
        std::fprintf(stderr, "bench_players: cannot write the generated songs in %s\n", folder.c_str());
        return 1;
    }

    // Per format (in the order of Formats), and the last entry over every file.
    struct Totals {
        Timing qv2, xmp, openmpt;
    };
    Totals totals[std::size(Formats) + 1];
    Timing whole[std::size(Players)];
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::printf("players: %zu module files (%zu generated, %zu from the playback corpus), %u Hz, linear "
                "interpolation\n",
                files.size(), generated, files.size() - generated, Rate);
    for (const auto& [file, format] : files) {
        double qv2Cpu = 1e30, xmpCpu = 1e30, openmptCpu = 1e30;
        const std::vector<char> bytes = readAll(file);
        u64 frames = 0;
        bool loaded = true;
        for (int run = 0; run < Runs && loaded; ++run) {
            double q = 0, x = 0, o = 0;
            frames = renderQv2(file, q);
            loaded = frames != 0 && renderXmp(bytes, frames, x) && renderOpenmpt(bytes, frames, o);
            qv2Cpu = std::min(qv2Cpu, q);
            xmpCpu = std::min(xmpCpu, x);
            openmptCpu = std::min(openmptCpu, o);
        }
        if (!loaded) {
            std::printf("  %-32s skipped: not loaded by every player\n", file.filename().c_str());
            continue;
        }
        const double seconds = static_cast<double>(frames) / Rate;
        const std::size_t group = static_cast<std::size_t>(
            std::find(std::begin(Formats), std::end(Formats), format) - std::begin(Formats));
        for (Totals* t : {&totals[group], &totals[std::size(Formats)]}) {
            for (auto [timing, cpu] : {std::pair{&t->qv2, qv2Cpu}, std::pair{&t->xmp, xmpCpu},
                                       std::pair{&t->openmpt, openmptCpu}}) {
                timing->audio += seconds;
                timing->cpu += cpu;
            }
        }
        for (std::size_t p = 0; p < std::size(Players); ++p) {
            const bench::ChildRun child =
                bench::RunChild({self, "--process", Players[p], file.string(), std::to_string(frames)});
            if (child.exitCode != 0) continue;
            whole[p].audio += seconds;
            whole[p].cpu += child.cpuMs / 1000.0;
        }
        const auto speed = [&](double cpu) { return cpu > 0 ? seconds / cpu : 0.0; };
        std::printf("  %-32s %7.2f s  qv2=%.0f libxmp=%.0f libopenmpt=%.0f\n", file.filename().c_str(),
                    seconds, speed(qv2Cpu), speed(xmpCpu), speed(openmptCpu));
    }
    std::error_code ec;
    fs::remove_all(pattern, ec);
    for (std::size_t g = 0; g < std::size(Formats); ++g)
        std::printf("players %s: qv2=%.0f libxmp=%.0f libopenmpt=%.0f\n", Formats[g], totals[g].qv2.speed(),
                    totals[g].xmp.speed(), totals[g].openmpt.speed());
    std::printf(
        "players, a process per file: qv2=%.0f libxmp=%.0f libopenmpt=%.0f (start-up, loading and exit "
        "included)\n",
        whole[0].speed(), whole[1].speed(), whole[2].speed());
    const Totals& all = totals[std::size(Formats)];
    std::printf("players: qv2=%.0f libxmp=%.0f libopenmpt=%.0f (x real time, higher is better)\n",
                all.qv2.speed(), all.xmp.speed(), all.openmpt.speed());
    return 0;
}
