// The fixed cost of a qv2-render process: its processor time outside the render loop (the dynamic loader,
// the engine's start-up, the song's loading, the mix buffers, the exit) over the modules of the playback
// corpus, each rendered for 10 ms of audio. Each module is run three times and the cheapest run counts (the
// machine may be shared). Printed beside it: the same program started to print its usage only (the floor no
// song can go below), the page faults, which a loaded machine does not change, and the render loop's own
// time: work moved out of the fixed cost into the first buffers (say, pages first touched by the mixer) shows
// there, where a real-time output would pay it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "child_process.h"

namespace {

namespace fs = std::filesystem;

constexpr int Runs = 3;
// The modules the goal speaks of: about 100 KB.
constexpr std::uintmax_t MidSizeLow = 50 * 1024;
constexpr std::uintmax_t MidSizeHigh = 150 * 1024;

struct ProcessCost {
    double cpuMs = 0;    // user and system time of the whole process
    double renderMs = 0; // the render loop's own time, as the program prints it
    long faults = 0;
    bool ok = false;
};

// A render counts when it printed its last line; the program alone (no argument) when it ended.
ProcessCost run(const std::vector<std::string>& args) {
    const qv2::bench::ChildRun child = qv2::bench::RunChild(args);
    ProcessCost cost;
    cost.cpuMs = child.cpuMs;
    cost.faults = child.pageFaults;
    const std::size_t at = child.output.rfind("cpu=");
    if (at != std::string::npos) cost.renderMs = std::atof(child.output.c_str() + at + 4) * 1000.0;
    cost.ok = child.exitCode >= 0 && (args.size() == 1 || at != std::string::npos);
    return cost;
}

ProcessCost cheapest(const std::vector<std::string>& args) {
    ProcessCost best;
    for (int i = 0; i < Runs; ++i) {
        const ProcessCost c = run(args);
        if (c.ok && (!best.ok || c.cpuMs - c.renderMs < best.cpuMs - best.renderMs)) best = c;
    }
    return best;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int, char** argv) {
    const fs::path render = fs::read_symlink("/proc/self/exe").parent_path() / "qv2-render";
    std::vector<fs::path> files;
    std::error_code ec;
    for (const char* format : {"xm", "it", "s3m", "mod"}) {
        for (const auto& e : fs::directory_iterator(fs::path(QV2_CORPUS_DIR) / "playback" / format, ec))
            if (e.is_regular_file() && e.path().extension() != ".txt") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::printf("%s: skipped, no playback corpus in %s\n", argv[0], QV2_CORPUS_DIR);
        return 0;
    }
    const std::string wav = "/tmp/qv2-render-process-" + std::to_string(::getpid()) + ".wav";
    const ProcessCost floor = cheapest({render.string()});
    std::vector<double> fixed, fixedMid, faults, loop;
    for (const fs::path& file : files) {
        const ProcessCost c = cheapest({render.string(), "--seconds", "0.01", file.string(), wav});
        if (!c.ok) continue;
        fixed.push_back(c.cpuMs - c.renderMs);
        loop.push_back(c.renderMs);
        faults.push_back(static_cast<double>(c.faults));
        const auto size = fs::file_size(file, ec);
        if (!ec && size >= MidSizeLow && size <= MidSizeHigh) fixedMid.push_back(c.cpuMs - c.renderMs);
    }
    fs::remove(wav, ec);
    std::printf(
        "qv2-render outside its render loop, %zu modules for 10 ms each: median %.1f ms, %.1f ms for the "
        "%zu of 50-150 KB (goal 5 ms), %.0f page faults; the render loop itself %.2f ms\n",
        fixed.size(), median(fixed), median(fixedMid), fixedMid.size(), median(faults), median(loop));
    std::printf("qv2-render printing its usage only: %.1f ms, %ld page faults (the floor of a run)\n",
                floor.cpuMs, floor.faults);
    return 0;
}
