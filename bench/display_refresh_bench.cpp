// One refresh of the live displays while following playback: the track scopes of 32 native tracks in
// mode 3 with fading (fade, marks, one trace per track, the hot spot) and the time display advancing a row.
// Goal: at most 0.3 ms per refresh (measured, not asserted).
#include <benchmark/benchmark.h>

#include <vector>

#include "core/song_ops.h"
#include "core/song_state.h"
#include "ui/main/displays/scope_logic.h"
#include "ui/main/displays/time_logic.h"

namespace qv2 {
namespace {

constexpr u16 Mark[16] = {0x0000, 0x0100, 0x0300, 0x0700, 0x0F00, 0x7F22, 0x7F14, 0x7F08,
                          0x7F14, 0x7F22, 0x0F00, 0x0700, 0x0300, 0x0100, 0x0000, 0x0000};

void BM_DisplayRefresh(benchmark::State& state) {
    InitSongModel();
    NumTracks = 32;
    constexpr u32 ringFrames = 44100 / 1024 * 1024; // an effect ring
    std::vector<std::vector<s32>> rings(32, std::vector<s32>(2 * ringFrames));
    for (auto& r : rings)
        for (std::size_t i = 0; i < r.size(); ++i)
            r[i] = static_cast<s32>((i * 2654435761u) >> 3) - (1 << 28);
    std::vector<u8> pixels(ScopeBytes, 0);
    ElapsedTime time;
    PatternRows[0] = 64;
    u32 pos = 0;
    u16 row = 0;
    for (auto _ : state) {
        u8* p = pixels.data();
        FadeTrackScopes(p, true);
        const ScopeLayout layout = ScopeLayoutFor(32);
        for (int t = 0; t < 32; ++t) {
            const ScopeCell cell = ScopeCellOf(t, layout);
            if (t % 5 == 0) OrMark(p, Mark, cell.x, cell.y + 4);
            DrawTrackTrace(p, rings[t].data(), TrackTraceWindow(pos, ringFrames, layout.cellWidth), cell);
        }
        MarkHotSpot(p);
        benchmark::DoNotOptimize(time.Update(0, row, 44100));
        row = static_cast<u16>((row + 1) % 64);
        pos = (pos + 1024) % ringFrames;
        benchmark::ClobberMemory();
    }
    ClearModule(ClearAll);
}
BENCHMARK(BM_DisplayRefresh)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qv2

BENCHMARK_MAIN();
