// The drums window's grid: a whole composition 1600 pixels wide with a note in every cell, in the normal view
// (a column per line) and in tick zoom (a column per tick); goal: at most 1 ms each.
#include <benchmark/benchmark.h>

#include <QImage>

#include "core/drum_patterns.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "ui/windows/drums/drums_grid_image.h"

namespace {

using namespace qv2;

constexpr int Width = 1600;

struct Scene {
    FloatingLayer layer;
    QImage image{DrumsGridImageSize(Width), QImage::Format_RGB32};

    Scene() {
        InitSongModel();
        TDrumCell* block = DrumPatternBlockForWrite(0);
        SetDrumPatternLength(0, MaxRows);
        for (int line = 0; line < MaxRows; ++line)
            for (int t = 0; t < NumDrumTracks; ++t)
                *DrumCell(block, line, t) = {static_cast<u8>(0x80 | (line + t) % 6), static_cast<u8>(line), 0,
                                             0};
    }
    ~Scene() { ClearModule(ClearAll); }

    void Compose(bool zoom) {
        DrumsView view;
        view.zoom = zoom;
        view.clientWidth = Width;
        ComposeDrumsGrid(image, {DrumPatternOf(0), &layer, MakeDrumsLayout(view, MakeDrumsTiming(6, 4))});
    }
};

void BM_DrumsGridNormal(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.Compose(false);
        benchmark::DoNotOptimize(scene.image.constBits());
    }
}
BENCHMARK(BM_DrumsGridNormal)->Unit(benchmark::kMicrosecond);

void BM_DrumsGridTickZoom(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.Compose(true);
        benchmark::DoNotOptimize(scene.image.constBits());
    }
}
BENCHMARK(BM_DrumsGridTickZoom)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
