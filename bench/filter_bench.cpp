// Instrument filter: ns per stereo frame of the block routines on a track's chunk of noise, with the
// coefficients still and while they ramp (the first chunk of every tick after a control routine ran).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/song_state.h"
#include "engine/filter/instrument_filter.h"
#include "engine/voices.h"

namespace {

constexpr uint32_t ChunkFrames = 1024;

void FilterChunk(benchmark::State& state, bool highPass, bool ramp) {
    std::vector<int32_t> source(2 * ChunkFrames);
    uint32_t noise = 12345;
    for (auto& s : source) {
        noise = noise * 1664525u + 1013904223u;
        s = static_cast<int32_t>(noise) >> 4;
    }
    std::vector<int32_t> region(source.size());
    std::vector<int32_t> output(source.size());
    TVoice& v = qv2::TrackVoices[0].Voices[0];
    v.FilterF = 0.3;
    v.FilterQ = 0.8;
    for (auto _ : state) {
        state.PauseTiming();
        region = source;
        v.FilterFStep = ramp ? 1e-6 : 0.0;
        v.FilterRampLength = ramp ? ChunkFrames : 0;
        state.ResumeTiming();
        (highPass ? qv2::FilterHighPass : qv2::FilterLowPass)(0, 1, ChunkFrames, region.data(),
                                                              output.data());
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * ChunkFrames);
}

BENCHMARK_CAPTURE(FilterChunk, LowPass, false, false);
BENCHMARK_CAPTURE(FilterChunk, LowPassRamp, false, true);
BENCHMARK_CAPTURE(FilterChunk, HighPass, true, false);

} // namespace

BENCHMARK_MAIN();
