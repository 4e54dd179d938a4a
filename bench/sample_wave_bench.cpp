// The sample editor's drawing: the waveform of a 10-million-frame 16-bit stereo sample composed into a
// 1600 × 600 box at See Everything (128 points a column), 1:1, zoom 127 and zoom 255 (the densest: 128
// frames a column, every one plotted), and the play-cursor step of the display refresh with all 128 song
// voices playing the sample. Goals: at most 2 ms per compose and 0.3 ms per play-cursor step (measured, not
// asserted).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/song_ops.h"
#include "core/song_state.h"
#include "engine/voices.h"
#include "ui/windows/sample_editor/logic/play_cursors.h"
#include "ui/windows/sample_editor/logic/wave_compose.h"

namespace qv2 {
namespace {

constexpr std::uint32_t Frames = 10000000;
constexpr int Width = 1600;
constexpr int Rows = 600 - WaveScrollBarHeight;

const std::vector<std::int16_t>& sample() {
    static const std::vector<std::int16_t> data = [] {
        std::vector<std::int16_t> d(std::size_t{Frames} * 2);
        for (std::size_t i = 0; i < d.size(); ++i)
            d[i] = static_cast<std::int16_t>(std::lround(30000 * std::sin(static_cast<double>(i) * 0.0011)));
        return d;
    }();
    return data;
}

void BM_ComposeWave(benchmark::State& state) {
    std::vector<std::uint8_t> pixels(std::size_t{Width} * Rows);
    const WaveImageBuffer image{pixels.data(), Width, Width, Rows};
    WaveView view;
    view.SetClient(Width + 12, Rows + WaveScrollBarHeight + 86);
    if (state.range(0) == 0)
        view.Reset(Frames);
    else
        view.SetZoom(static_cast<std::uint32_t>(state.range(0)));
    view.ScrollTo(Frames / 3, Frames);
    const WaveData data{reinterpret_cast<const std::int8_t*>(sample().data()), Frames, 2, 2};
    WaveComposer composer;
    for (auto _ : state) {
        composer.Compose(image, view, data, 0, 0, 0, Width);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetLabel("zoom " + std::to_string(view.Zoom()));
}
BENCHMARK(BM_ComposeWave)->Arg(0)->Arg(1)->Arg(127)->Arg(255)->Unit(benchmark::kMicrosecond);

void BM_PlayCursorStep(benchmark::State& state) {
    InitSongModel();
    NumTracks = 32;
    static std::int8_t any[1];
    for (int t = 0; t < 32; ++t)
        for (int v = 0; v < VoicesPerTrack; ++v) {
            TVoice& voice = TrackVoices[t].Voices[v];
            voice.Data = any;
            voice.Sample = 7;
            voice.PositionInt = static_cast<std::uint32_t>(t * 4 + v) * 70000u;
        }
    WaveView view;
    view.SetClient(Width + 12, Rows + WaveScrollBarHeight + 86);
    view.Reset(Frames);
    PlayCursors cursors;
    std::vector<int> columns;
    for (auto _ : state) {
        cursors.Collect(false, 0, 7);
        cursors.ColumnsIn(view, columns);
        benchmark::DoNotOptimize(columns.data());
    }
    for (auto& t : TrackVoices) t = {};
}
BENCHMARK(BM_PlayCursorStep)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qv2

BENCHMARK_MAIN();
