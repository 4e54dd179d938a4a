// Mix kernels: ns per voice-frame for each kernel set the processor has, sample format and mixing method, at
// steps below, at and above 1.0, with and without a volume ramp. Each iteration mixes one chunk of a looped
// sample into a track buffer that already holds data, as every voice after a track's first does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/mix/mix_kernel_set.h"
#include "engine/mix/mixing_methods.h"

namespace {

constexpr uint32_t SampleFrames = 65536;
constexpr uint32_t ChunkFrames = 1024;

struct Format {
    const char* name;
    int bytesPerSample;
    int channels;
    int routine; // index into a method's routines
};

constexpr Format Formats[] = {
    {"mono8", 1, 1, 0}, {"stereo8", 1, 2, 1}, {"mono16", 2, 1, 2}, {"stereo16", 2, 2, 3}};

struct Step {
    const char* name;
    uint16_t intPart;
    uint32_t frac;
};

constexpr Step Steps[] = {{"0.75", 0, 0xC0000000u}, {"1.0", 1, 0}, {"1.5", 1, 0x80000000u}};

void MixChunk(benchmark::State& state, qv2::MixKernelSet set, int method, const Format& format,
              const Step& step, bool ramp) {
    qv2::SelectMixKernelSet(set);
    const std::size_t bytes = std::size_t{SampleFrames} * format.bytesPerSample * format.channels;
    std::vector<int8_t> data(bytes + 64);
    uint32_t noise = 12345;
    for (auto& b : data) {
        noise = noise * 1664525u + 1013904223u;
        b = static_cast<int8_t>(noise >> 24);
    }
    std::vector<int32_t> track(2 * ChunkFrames);
    const TMixRoutine routine = qv2::MixingMethods[method].Routines[format.routine];

    TVoice v{};
    v.Data = data.data() + 32;
    v.StepInt = step.intPart;
    v.StepFrac = step.frac;
    for (auto _ : state) {
        v.GainLeft = 40000;
        v.GainRight = 25000;
        if (ramp) {
            v.RampLength = ChunkFrames;
            v.RampStepLeft = 3;
            v.RampStepLeftFrac = 0x12345678u;
            v.RampStepRight = 2;
            v.RampLeftDown = 1;
        }
        TMixCall call{};
        call.TrackPos = track.data();
        call.Frames = ChunkFrames;
        call.LoopMode = 1;
        call.LoopStart = 0;
        call.LoopEnd = SampleFrames;
        call.Length = SampleFrames;
        call.TrackHasData = 1;
        routine(&v, &call);
        benchmark::DoNotOptimize(track.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * ChunkFrames);
    // Seconds per voice-frame, shown with an SI prefix (n = nanoseconds).
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * ChunkFrames,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

int RegisterAll() {
    qv2::InitPlayerCode();
    const char* methods[] = {"nearest", "linear"};
    constexpr std::pair<qv2::MixKernelSet, const char*> Sets[] = {{qv2::MixKernelSet::Baseline, "sse2"},
                                                                  {qv2::MixKernelSet::Avx2, "avx2"},
                                                                  {qv2::MixKernelSet::Avx512, "avx512"}};
    for (const auto& entry : Sets) {
        // A copy the lambdas can capture: older clang front ends (clang-tidy's) cannot capture a structured
        // binding.
        const qv2::MixKernelSet set = entry.first;
        const char* const setName = entry.second;
        if (!qv2::MixKernelSetAvailable(set)) continue;
        for (int m = 0; m < 2; ++m) {
            for (const Format& f : Formats) {
                for (const Step& s : Steps) {
                    for (const bool ramp : {false, true}) {
                        const std::string name = std::string("Mix/") + setName + "/" + methods[m] + "/" +
                                                 f.name + "/step:" + s.name + (ramp ? "/ramp" : "/flat");
                        benchmark::RegisterBenchmark(
                            name.c_str(),
                            [set, m, f, s, ramp](benchmark::State& st) { MixChunk(st, set, m, f, s, ramp); });
                    }
                }
            }
        }
    }
    return 0;
}

const int Registered = RegisterAll();

} // namespace

BENCHMARK_MAIN();
