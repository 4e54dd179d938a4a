// Shared pieces of the mix-kernel tests: the eight built-in routines with their formats, a sample block sized
// exactly to its frames (so that AddressSanitizer sees any read outside it), and voice and call set-up.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/mix/mix_kernel_set.h"
#include "engine/mix/mixing_methods.h"
#include "mix_reference.h"

namespace qv2::test {

struct RoutineCase {
    const char* name;
    TMixRoutine routine;
    RefFormat format;
};

inline const RoutineCase Routines[8] = {
    {"MixMono8", MixMono8, {1, 1, false}},
    {"MixStereo8", MixStereo8, {1, 2, false}},
    {"MixMono16", MixMono16, {2, 1, false}},
    {"MixStereo16", MixStereo16, {2, 2, false}},
    {"MixMono8Linear", MixMono8Linear, {1, 1, true}},
    {"MixStereo8Linear", MixStereo8Linear, {1, 2, true}},
    {"MixMono16Linear", MixMono16Linear, {2, 1, true}},
    {"MixStereo16Linear", MixStereo16Linear, {2, 2, true}},
};

// One routine on one kernel set: the kernel tests run each routine on every set, skipping the sets this
// processor lacks.
struct KernelCase {
    int routine;
    MixKernelSet set;
};

inline std::vector<KernelCase> KernelCases() {
    std::vector<KernelCase> cases;
    for (MixKernelSet set : {MixKernelSet::Baseline, MixKernelSet::Avx2, MixKernelSet::Avx512})
        for (int r = 0; r < 8; ++r) cases.push_back({r, set});
    return cases;
}

inline std::string KernelCaseName(const ::testing::TestParamInfo<KernelCase>& p) {
    constexpr const char* Suffixes[] = {"", "_Avx2", "_Avx512"};
    return std::string(Routines[p.param.routine].name) + Suffixes[static_cast<int>(p.param.set)];
}

// A test fixture over KernelCases: selects the case's kernel set, or skips when the processor lacks it.
class KernelTest : public ::testing::TestWithParam<KernelCase> {
protected:
    void SetUp() override {
        if (!MixKernelSetAvailable(GetParam().set)) GTEST_SKIP() << "this processor lacks the kernel set";
        SelectMixKernelSet(GetParam().set);
    }
    void TearDown() override { SelectMixKernelSet(MixKernelSet::Baseline); }
    const RoutineCase& rc() const { return Routines[GetParam().routine]; }
};

// Sample data of `frames` frames in the routine's format, from values given per element (left, right, ...).
class SampleBlock {
public:
    SampleBlock(const RefFormat& fmt, uint32_t frames)
        : bytes_(static_cast<std::size_t>(frames) * fmt.channels * fmt.bytesPerSample), fmt_(fmt) {
        // Exactly the data (one byte for an empty sample, so that it still has a pointer): any read beyond it
        // is a heap overflow that AddressSanitizer reports.
        storage_.resize(bytes_ == 0 ? 1 : bytes_);
    }
    void set(uint32_t element, int32_t value) {
        if (fmt_.bytesPerSample == 1) {
            storage_[element] = static_cast<uint8_t>(value);
        } else {
            const auto v16 = static_cast<uint16_t>(value);
            storage_[2 * element] = static_cast<uint8_t>(v16);
            storage_[2 * element + 1] = static_cast<uint8_t>(v16 >> 8);
        }
    }
    int8_t* data() { return reinterpret_cast<int8_t*>(storage_.data()); }

private:
    std::vector<uint8_t> storage_;
    std::size_t bytes_;
    RefFormat fmt_;
};

inline TVoice MakeVoice(int8_t* data, uint32_t pos, uint32_t frac, uint16_t stepInt, uint32_t stepFrac,
                        int32_t gainLeft, int32_t gainRight) {
    TVoice v{};
    v.Data = data;
    v.SampleStart = data;
    v.PositionInt = pos;
    v.PositionFrac = frac;
    v.StepInt = stepInt;
    v.StepFrac = stepFrac;
    v.GainLeft = gainLeft;
    v.GainRight = gainRight;
    return v;
}

inline TMixCall MakeCall(int32_t* track, int32_t* output, uint32_t frames, uint32_t length, uint32_t mode = 0,
                         uint32_t loopStart = 0, uint32_t loopEnd = 0) {
    TMixCall c{};
    c.TrackPos = track;
    c.OutputPos = output;
    c.Frames = frames;
    c.Length = length;
    c.LoopMode = mode;
    c.LoopStart = mode == 0 ? 0 : loopStart;
    c.LoopEnd = mode == 0 ? length : loopEnd;
    return c;
}

// Byte for byte: the routines must leave every byte of the record as the reference does.
inline bool SameVoice(const TVoice& a, const TVoice& b) {
    return std::memcmp(&a, &b, sizeof(TVoice)) == 0; // NOLINT(bugprone-suspicious-memory-comparison)
}

inline std::string DescribeVoice(const TVoice& v) {
    return "pos=" + std::to_string(static_cast<int32_t>(v.PositionInt)) + "." +
           std::to_string(v.PositionFrac) + " back=" + std::to_string((v.Flags & QV2_VOICE_BACKWARDS) != 0) +
           " gains=" + std::to_string(v.GainLeft) + "." + std::to_string(v.GainLeftFrac) + "," +
           std::to_string(v.GainRight) + "." + std::to_string(v.GainRightFrac) +
           " ramp=" + std::to_string(v.RampLength) + " data=" + (v.Data != nullptr ? "set" : "nil");
}

} // namespace qv2::test
