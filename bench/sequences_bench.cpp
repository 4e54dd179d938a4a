// bench_sequences: the order of play of this engine against libxmp. For every file of the playback corpus's
// xm/, it/, s3m/ and mod/ folders and of any folder given: the song length (frames of the export render at
// 44100 Hz) and the (order position, row) at each row start, this engine in the export play state against
// libxmp (frame by frame until its loop count rises). Sequences must be equal and lengths within 0.1 %. A
// file that differs is named with its first differing step and its cause, taken from a table of
// deliberate differences, each a check on the cells played up to there; else "unexplained".
//
// Last line: sequences: files=N same=A explained=B unexplained=C
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <xmp.h>

#include "core/audio_settings.h"
#include "core/export_settings.h"
#include "core/play_state.h"
#include "core/song_state.h"
#include "formats/io/file_activity.h"
#include "formats/modules/module_loader.h"
#include "formats/samples/sample_registry.h"
#include "offline_render.h"

namespace {

namespace fs = std::filesystem;
using namespace qv2;

constexpr unsigned Rate = 44100;
constexpr double MaxSeconds = 20 * 60;
constexpr double LengthTolerance = 0.001;
// Small output buffers, so that every row start is seen between two render calls.
constexpr u32 StepFrames = 32;

using Step = std::pair<int, int>; // order position, row

struct Played {
    std::vector<Step> steps;
    std::vector<u32> ticks; // the frames of each tick played
    u64 frames = 0;
};

void addStep(std::vector<Step>& steps, Step s) {
    if (steps.empty() || steps.back() != s) steps.push_back(s);
}

bool playQv2(const fs::path& file, Played& out) {
    if (!LoadModule(file.string())) return false;
    ExportSettings.FromPosition = 0;
    ExportSettings.ToPosition = static_cast<u16>(SongLength - 1);
    WaveBufferBytes = StepFrames * 4;
    addStep(out.steps, {0, 0});
    // A row is taken on its first tick (row commands move PlayRow during their row). The row advance comes
    // before the frames of the tick that ends the row: the end of the export leaves the position past its
    // range a tick before the last frame, which is no row played.
    std::vector<u64> seenAt(out.steps.size(), 0);
    u64 rendered = 0;
    s32 tickLeft = 0; // frames of the current tick left before the buffer
    const bench::RenderResult r =
        bench::RenderSong(static_cast<u64>(MaxSeconds * Rate), [&](const void*, u32 count) {
            rendered += count;
            // A tick lasts far longer than a buffer, so at most one begins in it.
            const u32 ofOldTick = static_cast<u32>(std::max(tickLeft, 0));
            tickLeft = TickFramesLeft.load();
            if (ofOldTick < count) out.ticks.push_back(count - ofOldTick + static_cast<u32>(tickLeft));
            if (PlayState.load() != PlayExport || PlayTick.load() != 0) return;
            const std::size_t before = out.steps.size();
            addStep(out.steps, {PlayPosition.load(), PlayRow.load()});
            if (out.steps.size() != before) seenAt.push_back(rendered);
        });
    while (!out.steps.empty() && out.steps.back().first > ExportSettings.ToPosition &&
           r.frames - std::min(seenAt.back(), r.frames) <= SamplesPerTick.load()) {
        out.steps.pop_back();
        seenAt.pop_back();
    }
    out.frames = r.frames;
    return r.ok;
}

bool playXmp(const std::vector<char>& bytes, Played& out, std::string& type) {
    xmp_context ctx = xmp_create_context();
    if (xmp_load_module_from_memory(ctx, bytes.data(), static_cast<long>(bytes.size())) != 0) {
        xmp_free_context(ctx);
        return false;
    }
    xmp_module_info info{};
    xmp_get_module_info(ctx, &info);
    type = info.mod ? info.mod->type : "";
    bool ok = xmp_start_player(ctx, Rate, 0) == 0;
    if (ok) {
        xmp_frame_info fi{};
        while (xmp_play_frame(ctx) == 0) {
            xmp_get_frame_info(ctx, &fi);
            if (fi.loop_count > 0) break;
            if (fi.frame == 0) addStep(out.steps, {fi.pos, fi.row});
            out.ticks.push_back(static_cast<u32>(fi.buffer_size / 4));
            out.frames += out.ticks.back();
            if (out.frames > MaxSeconds * Rate) break;
        }
        xmp_end_player(ctx);
    }
    xmp_release_module(ctx);
    xmp_free_context(ctx);
    return ok;
}

// A played cell's command in the FastTracker numbering (XM mode and the native cells of that set), or an
// Impulse Tracker letter (1..26) with `it` set.
struct Command {
    bool it = false;
    u8 effect = 0, param = 0;
    int track = 0;
};

// The commands of the rows played up to `upTo` steps (every step when upTo is the sequence's size).
std::vector<Command> commandsPlayed(const std::vector<Step>& steps, std::size_t upTo) {
    std::vector<Command> out;
    for (std::size_t k = 0; k < std::min(upTo + 1, steps.size()); ++k) {
        const auto [pos, row] = steps[k];
        if (pos < 0 || pos >= 256) continue;
        const u8* block = PatternData[OrderList[pos]];
        if (!block || row >= MaxRows) continue;
        for (int t = 0; t < std::min<int>(NumTracks, MaxSongTracks); ++t) {
            if (ModuleMode == 1) {
                const TXMPatternCell* c = XMCell(const_cast<u8*>(block), row, t);
                if (c->Effect || c->Param) out.push_back({false, c->Effect, c->Param, t});
            } else {
                const TPatternCell* c = NativeCell(const_cast<u8*>(block), row, t);
                const u16 param = c->Param;
                if (c->Effect == 0x10)
                    out.push_back({true, static_cast<u8>(param >> 8), static_cast<u8>(param), t});
                if (c->Effect == 0 && param)
                    out.push_back({false, static_cast<u8>(param >> 8), static_cast<u8>(param), t});
            }
        }
    }
    return out;
}

u8 letter(char c) {
    return static_cast<u8>(c - 'A' + 1);
}

struct Cause {
    const char* text;
    std::function<bool(const Command&, int position)> played;
};

// The deliberate differences, in the order they are tried.
const std::vector<Cause>& causes() {
    static const std::vector<Cause> table = {
        {"export play state: a position jump back (or to its own position) is ignored",
         [](const Command& c, int pos) {
             return (!c.it && c.effect == 11 && c.param <= pos) ||
                    (c.it && c.effect == letter('B') && c.param <= pos);
         }},
        {"export play state: a break on the last position plays the next order entry",
         [](const Command& c, int pos) {
             return pos == SongLength - 1 && ((!c.it && c.effect == 13) || (c.it && c.effect == letter('C')));
         }},
        {"F00 does not stop the song",
         [](const Command& c, int) { return !c.it && c.effect == 15 && c.param == 0; }},
        {"EEx/EFx and S6x are pattern or row delays here",
         [](const Command& c, int) { return !c.it && c.effect == 14 && (c.param >> 4) >= 0xE; }},
        {"one song-wide pattern loop (E6x, SBx)",
         [](const Command& c, int) {
             return (!c.it && c.effect == 14 && (c.param >> 4) == 6) ||
                    (c.it && c.effect == letter('S') && (c.param >> 4) == 0xB);
         }},
        {"IT: A above 32 and T below 32 ignored",
         [](const Command& c, int) {
             return c.it &&
                    ((c.effect == letter('A') && c.param > 32) || (c.effect == letter('T') && c.param < 32));
         }},
        {"IT: S6x lengthens its row by x ticks (libxmp: by x times the speed)",
         [](const Command& c, int) {
             return c.it && c.effect == letter('S') && (c.param >> 4) == 6 && (c.param & 15);
         }},
        {"IT: C read as decimal",
         [](const Command& c, int) { return c.it && c.effect == letter('C') && c.param >= 0x10; }},
        {"speed and tempo commands read by the FastTracker rule (S3M T below $20 a speed, A from $20 a "
         "tempo)",
         [](const Command& c, int) { return !c.it && c.effect == 15 && c.param != 0; }},
    };
    return table;
}

// libxmp's format name does not match the extension: it read the file as another format or layout.
bool otherFormat(const fs::path& file, const std::string& type) {
    const std::string ext = UpperExtension(file.string());
    auto has = [&](const char* s) { return type.find(s) != std::string::npos; };
    if (ext == ".XM") return !has("XM") && !has("FastTracker");
    if (ext == ".IT") return !has("IT") && !has("Impulse");
    if (ext == ".S3M") return !has("S3M") && !has("Scream");
    if (ext == ".MOD")
        return has("FastTracker") || has("XM") || has("FLT8") || has("CD81") || has("OKTA") ||
               has("15 instrument") || has("Soundtracker") || has("Oktalyzer");
    return false;
}

// Both players played as many ticks, each within a frame of the other's; with `shifted` a tick may instead
// match libxmp's tick before it (a tick length that changes a tick later here).
bool ticksAgree(const Played& qv2, const Played& xmp, bool shifted) {
    if (qv2.ticks.size() != xmp.ticks.size()) return false;
    auto near = [](u32 a, u32 b) { return (a > b ? a - b : b - a) <= 1; };
    for (std::size_t k = 0; k < qv2.ticks.size(); ++k)
        if (!near(qv2.ticks[k], xmp.ticks[k]) && !(shifted && k > 0 && near(qv2.ticks[k], xmp.ticks[k - 1])))
            return false;
    return true;
}

bool tempoPlayed(const Played& qv2) {
    const std::vector<Command> played = commandsPlayed(qv2.steps, qv2.steps.size());
    return std::any_of(played.begin(), played.end(), [](const Command& c) {
        return c.param >= 32 && ((c.it && c.effect == letter('T')) || (!c.it && c.effect == 15));
    });
}

// The causes of a song length that differs while the order of play is the same.
std::string lengthCauseOf(const Played& qv2, const Played& xmp) {
    if (ticksAgree(qv2, xmp, false))
        return "tick lengths rounded to the nearest frame (libxmp truncates them)";
    if (ticksAgree(qv2, xmp, true) && tempoPlayed(qv2))
        return "a tempo command sets the ticks of its row after the first (the tick's length is taken before "
               "the row's commands)";
    return "";
}

std::string causeOf(const Played& qv2, const Played& xmp, std::size_t step, const fs::path& file,
                    const std::string& type) {
    if (otherFormat(file, type)) return "libxmp reads the file as another format or layout (" + type + ")";
    if (step >= qv2.steps.size() && qv2.steps.size() == xmp.steps.size()) {
        std::string length = lengthCauseOf(qv2, xmp);
        if (!length.empty()) return length;
    }
    for (const Cause& cause : causes()) {
        for (std::size_t k = 0; k < std::min(step + 1, qv2.steps.size()); ++k) {
            const std::vector<Step> one(qv2.steps.begin() + static_cast<long>(k),
                                        qv2.steps.begin() + static_cast<long>(k) + 1);
            for (const Command& c : commandsPlayed(one, 0))
                if (cause.played(c, qv2.steps[k].first)) return cause.text;
        }
    }
    return "";
}

std::vector<char> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> moduleFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string ext = UpperExtension(e.path().string());
        if (e.is_regular_file() && (ext == ".XM" || ext == ".IT" || ext == ".S3M" || ext == ".MOD"))
            files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char** argv) {
    bench::InitOfflineEngine();
    InitSampleFormats();
    std::vector<fs::path> files;
    for (const char* format : {"xm", "it", "s3m", "mod"}) {
        const auto found = moduleFiles(fs::path(QV2_CORPUS_DIR) / "playback" / format);
        files.insert(files.end(), found.begin(), found.end());
    }
    for (int a = 1; a < argc; ++a) {
        const auto found = moduleFiles(argv[a]);
        files.insert(files.end(), found.begin(), found.end());
    }
    int same = 0, explained = 0, unexplained = 0, counted = 0;
    for (const fs::path& file : files) {
        bench::SetOutputFormat(Rate, 1);
        Played ours, theirs;
        std::string type;
        if (!playQv2(file, ours) || !playXmp(readAll(file), theirs, type)) {
            std::printf("  %-36s skipped: not loaded by both players\n", file.filename().c_str());
            continue;
        }
        ++counted;
        const auto mismatch =
            std::mismatch(ours.steps.begin(), ours.steps.end(), theirs.steps.begin(), theirs.steps.end());
        const bool sameSteps = mismatch.first == ours.steps.end() && mismatch.second == theirs.steps.end();
        const double ratio =
            theirs.frames
                ? std::fabs(static_cast<double>(ours.frames) / static_cast<double>(theirs.frames) - 1)
                : 1;
        if (sameSteps && ratio <= LengthTolerance) {
            ++same;
            continue;
        }
        const std::size_t step = static_cast<std::size_t>(mismatch.first - ours.steps.begin());
        const std::string cause = causeOf(ours, theirs, sameSteps ? ours.steps.size() : step, file, type);
        (cause.empty() ? unexplained : explained)++;
        auto show = [](const std::vector<Step>& s, std::size_t k) {
            return k < s.size() ? std::to_string(s[k].first) + "," + std::to_string(s[k].second)
                                : std::string("end");
        };
        if (sameSteps)
            std::printf("  %-36s length %.1f s against %.1f s (%llu/%llu): %s\n", file.filename().c_str(),
                        static_cast<double>(ours.frames) / Rate, static_cast<double>(theirs.frames) / Rate,
                        static_cast<unsigned long long>(ours.frames),
                        static_cast<unsigned long long>(theirs.frames),
                        cause.empty() ? "unexplained" : cause.c_str());
        else
            std::printf("  %-36s step %zu: (%s) against (%s): %s\n", file.filename().c_str(), step,
                        show(ours.steps, step).c_str(), show(theirs.steps, step).c_str(),
                        cause.empty() ? "unexplained" : cause.c_str());
    }
    std::printf("sequences: files=%d same=%d explained=%d unexplained=%d\n", counted, same, explained,
                unexplained);
    return 0;
}
