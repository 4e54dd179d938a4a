// Output conversion: ns per stereo frame of the master buffer turned into 16-bit stereo output, while
// playing and exporting, for one default output buffer of quiet and of clipping material.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/audio_settings.h"
#include "engine/output_convert.h"

namespace {

constexpr uint32_t Frames = qv2::DefaultWaveBufferBytes / 4;

void Convert16(benchmark::State& state, bool exporting, int loudnessShift) {
    std::vector<int32_t> master(2 * Frames);
    uint32_t noise = 12345;
    for (auto& s : master) {
        noise = noise * 1664525u + 1013904223u;
        s = static_cast<int32_t>(noise) >> loudnessShift;
    }
    std::vector<uint8_t> out(4 * Frames);
    const qv2::OutputFormat format{2, 2, 4, exporting};
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv2::ConvertOutput(master.data(), Frames, out.data(), format));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * Frames);
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Frames,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(Convert16, Play, false, 10);
BENCHMARK_CAPTURE(Convert16, Export, true, 10);
BENCHMARK_CAPTURE(Convert16, ExportClipping, true, 0);

} // namespace

BENCHMARK_MAIN();
