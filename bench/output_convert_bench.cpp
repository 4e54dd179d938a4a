// Output conversion: ns per stereo frame of the master buffer turned into 16-bit stereo output, while
// playing and exporting, for one default output buffer of quiet and of clipping material, on each kernel set
// the processor has.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/audio_settings.h"
#include "engine/mix/mix_kernel_set.h"
#include "engine/output_convert.h"

namespace {

constexpr uint32_t Frames = qv2::DefaultWaveBufferBytes / 4;

void Convert16(benchmark::State& state, qv2::MixKernelSet set, bool exporting, int loudnessShift) {
    if (!qv2::MixKernelSetAvailable(set)) {
        state.SkipWithError("this processor lacks the kernel set");
        return;
    }
    qv2::SelectMixKernelSet(set);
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

constexpr auto Baseline = qv2::MixKernelSet::Baseline;
constexpr auto Avx2 = qv2::MixKernelSet::Avx2;
BENCHMARK_CAPTURE(Convert16, Play, Baseline, false, 10);
BENCHMARK_CAPTURE(Convert16, Export, Baseline, true, 10);
BENCHMARK_CAPTURE(Convert16, ExportClipping, Baseline, true, 0);
BENCHMARK_CAPTURE(Convert16, PlayAvx2, Avx2, false, 10);
BENCHMARK_CAPTURE(Convert16, ExportAvx2, Avx2, true, 10);
BENCHMARK_CAPTURE(Convert16, ExportClippingAvx2, Avx2, true, 0);

} // namespace

BENCHMARK_MAIN();
