// The pattern grid's composition: a whole redraw of 32 native tracks x 64 rows of a full pattern (goal: at
// most 1 ms), and one display refresh while following playback, a one-row scroll (goal: at most 0.3 ms);
// beside it, the same refresh with the changed area converted to screen pixels as the grid's paint does.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "core/config_state.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "ui/main/drawing/display_palette.h"
#include "ui/main/drawing/indexed_paint.h"
#include "ui/main/glyphs/glyph_tables.h"
#include "ui/main/pattern/pattern_display.h"

namespace {

using namespace qv2;

struct Grid {
    std::vector<u8> font = std::vector<u8>(FontStripWidth * FontStripHeight, 5);
    TPatternDisplay display{24 + 32 * 144, 0, 12 * 65};

    Grid() {
        InitSongModel();
        NumTracks = 32;
        Display[DispShowMarks] = 1;
        Display[DispFramework] = 1;
        for (int r = 0; r < 64; ++r) {
            for (int t = 0; t < 32; ++t) {
                TPatternCell* c = NativeCell(PatternData[0], r, t);
                *c = {static_cast<u8>(1 + (r + t) % 96), static_cast<u8>(1 + t),   0x50, 0x80,
                      static_cast<u8>(r % 16),           static_cast<u16>(r * 257)};
            }
        }
        display.Font = font.data();
        display.ComputeLayout();
        CursorRow = 32;
    }
};

void BM_RedrawAll32x64(benchmark::State& state) {
    Grid g;
    for (auto _ : state) {
        g.display.RedrawAll();
        benchmark::DoNotOptimize(g.display.CanvasPixels());
    }
}
BENCHMARK(BM_RedrawAll32x64)->Unit(benchmark::kMicrosecond);

void BM_FollowOneRow(benchmark::State& state) {
    Grid g;
    g.display.RedrawAll();
    int step = 1;
    for (auto _ : state) {
        if (CursorRow >= 60) step = -1;
        if (CursorRow <= 4) step = 1;
        g.display.ScrollBy(step);
        g.display.RedrawRowNumbers();
        benchmark::DoNotOptimize(g.display.CanvasPixels());
    }
}
BENCHMARK(BM_FollowOneRow)->Unit(benchmark::kMicrosecond);

void BM_FollowOneRowPainted(benchmark::State& state) {
    Grid g;
    g.display.RedrawAll();
    QImage canvas(const_cast<uchar*>(g.display.CanvasPixels()), g.display.CanvasWidth(),
                  g.display.CanvasHeight(), g.display.CanvasWidth(), QImage::Format_Indexed8);
    canvas.setColorTable(DisplayColorTable());
    QImage screen(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    QRect dirty;
    g.display.OnChanged = [&dirty](int x, int y, int w, int h) { dirty |= QRect(x, y, w, h); };
    int step = 1;
    for (auto _ : state) {
        if (CursorRow >= 60) step = -1;
        if (CursorRow <= 4) step = 1;
        dirty = QRect();
        g.display.ScrollBy(step);
        QPainter p(&screen);
        DrawIndexedImage(p, dirty.x(), dirty.y(), canvas, dirty);
    }
}
BENCHMARK(BM_FollowOneRowPainted)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
