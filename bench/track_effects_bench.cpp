// Track effects: ns per stereo frame of the built-in block routines on a track's ring of noise at 44100 Hz,
// chunk after chunk round the ring (a 441-frame chunk, as a 10 ms buffer gives). Delay with its delay above
// and below the chunk, Filter at both half lengths, Analog Filter steady and ramping its coefficients.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/audio_settings.h"
#include "core/song_state.h"
#include "engine/mix/mix_kernel_set.h"
#include "engine/mix_buffers.h"
#include "engine/render_entries.h"
#include "engine/track_fx/track_effects.h"

namespace {

using qv2::u16;
using qv2::u32;

constexpr u32 Track = 0;
constexpr u32 Chunk = 441;
constexpr u32 RingFrames = 44100;

struct Setup {
    u32 slot;
    u16 params[8];
    u32 filterLength = 12;
    bool ramp = false;
    bool baseline = false; // the kernels without AVX2
};

void EffectChunk(benchmark::State& state, Setup s) {
    qv2::SelectMixKernelSet(s.baseline ? qv2::MixKernelSet::Baseline : qv2::MixKernelSet::Avx2);
    qv2::MixFreq = 44100;
    qv2::FilterLength = s.filterLength;
    qv2::FxInitRegistry();
    qv2::SamplesPerTick.store(882);
    qv2::TrackEffectRingLength[Track] = RingFrames;
    qv2::FramesPerBuffer = Chunk;
    std::vector<int32_t> ring((RingFrames + qv2::MixHistoryFrames) * 2);
    uint32_t noise = 12345;
    for (auto& v : ring) {
        noise = noise * 1664525u + 1013904223u;
        v = static_cast<int32_t>(noise) >> 8;
    }
    std::vector<int32_t> output(2 * Chunk);
    qv2::SwitchTrackEffect(Track, static_cast<qv2::u8>(s.slot), true);
    for (int p = 0; p < 8; ++p) qv2::SetEffectParam(Track, static_cast<qv2::u8>(p), s.params[p]);
    qv2::AnalogFilterStates[Track] = {0.2, 0.8, 0, 0, 0, 0, 0, 0, 0};
    int32_t* base = ring.data() + qv2::MixHistoryFrames * 2;
    const TTrackEffectProc block = qv2::TrackEffectProcs[s.slot];
    u32 pos = 0;
    for (auto _ : state) {
        if (s.ramp) {
            qv2::AnalogFilterStates[Track].FStep = 1e-7;
            qv2::AnalogFilterStates[Track].RampCount = Chunk;
        }
        block(Track, Chunk, pos, base + pos * 2, output.data());
        benchmark::DoNotOptimize(output.data());
        pos += Chunk;
        if (pos + Chunk > RingFrames) pos = 0;
    }
    state.SetItemsProcessed(state.iterations() * Chunk);
    // Seconds per frame, shown with an SI prefix (n = nanoseconds), as the other kernel benchmarks.
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Chunk,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(EffectChunk, DelayAboveChunk, Setup{1, {2, 64, 64, 0, 0, 0, 0, 0}});
BENCHMARK_CAPTURE(EffectChunk, DelayBelowChunk, Setup{1, {0, 64, 64, 0, 0, 0, 0, 0}});
BENCHMARK_CAPTURE(EffectChunk, StereoDelay, Setup{2, {2, 64, 64, 0, 96, 32, 0, 0}});
BENCHMARK_CAPTURE(EffectChunk, Filter12, Setup{3, {0, 4000, 32, 4000, 0, 0, 0, 0}, 12});
BENCHMARK_CAPTURE(EffectChunk, Filter48, Setup{3, {0, 4000, 32, 4000, 0, 0, 0, 0}, 48});
BENCHMARK_CAPTURE(EffectChunk, Filter12Baseline, Setup{3, {0, 4000, 32, 4000, 0, 0, 0, 0}, 12, false, true});
BENCHMARK_CAPTURE(EffectChunk, Flange, Setup{4, {100, 0, 0, 0, 96, 32, 0, 0}});
BENCHMARK_CAPTURE(EffectChunk, AnalogFilter, Setup{5, {0, 4000, 32, 0, 96, 0, 0, 0}});
BENCHMARK_CAPTURE(EffectChunk, AnalogFilterRamp, Setup{5, {0, 4000, 32, 0, 96, 0, 0, 0}, 12, true});
BENCHMARK_CAPTURE(EffectChunk, Distortion, Setup{6, {63, 48, 16, 0, 0, 0, 0, 0}});

} // namespace

BENCHMARK_MAIN();
