// The mixer's and the automation window's drawing with the windows' own code on the offscreen platform:
// one mixer refresh (display step 2) with 40 columns and the master, every meter moving (goal: at most
// 0.2 ms), and a full redraw of an automation envelope of 64 points over 256 rows in a box of 1600 × 400
// pixels (goal: at most 1 ms). Measured, not asserted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <array>

#include "bench/window_bench_main.h"
#include "core/envelope_manager.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "engine/render_state.h"
#include "ui/main/glyphs/font_loader.h"
#include "ui/main/glyphs/pattern_fonts.h"
#include "ui/main/program/resources_init.h"
#include "ui/windows/automation/auto_box.h"
#include "ui/windows/mixer/mixer_window.h"

namespace qv2 {
namespace {

void BM_MixerRefresh(benchmark::State& state) {
    InitSongModel();
    NumTracks = 32;
    DrumsEnabled = 1;
    QWidget main;
    TMixerForm mixer(&main);
    mixer.Relayout();
    mixer.resize(84 + 40 * 56, mixer.height());
    mixer.show();
    QApplication::processEvents();
    u32 seed = 1;
    for (auto _ : state) {
        for (int t = 0; t < NumMixTracks + 2; ++t) {
            seed = seed * 1664525u + 1013904223u;
            TrackPeaks[t] = static_cast<s32>(seed >> 9);
        }
        PeaksReady = 1;
        mixer.DisplayStep(2);
        benchmark::DoNotOptimize(mixer.BackImage().constBits());
    }
    ClearModule(ClearAll);
}
BENCHMARK(BM_MixerRefresh)->Unit(benchmark::kMicrosecond);

void BM_EnvelopeRedraw(benchmark::State& state) {
    std::array<TEnvelopePoint, 64> points{};
    for (int i = 0; i < 64; ++i)
        points[static_cast<std::size_t>(i)] = {static_cast<u16>(i * 4), static_cast<u16>((i * 7919) % 65536)};
    EnvelopeManager m;
    m.Points = points.data();
    m.Capacity = 64;
    m.Count = 64;
    m.SetXRange(256);
    m.SetWidth(1600);
    m.SetHeight(400);
    m.SetMinY(0);
    m.SetMaxY(65535);
    QImage image(1600, 400, QImage::Format_RGB32);
    for (auto _ : state) {
        ComposeEnvelopeBox(image, m, 256, 4, true);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_EnvelopeRedraw)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qv2

int main(int argc, char** argv) {
    return qv2::bench::RunWindowBenchmarks(argc, argv);
}
