// The eight built-in mix routines: one per sample format and interpolation, each the driver instantiated for
// it. Their C linkage comes from the declarations in mixing_methods.h. And the choice of the kernel set they
// run on.
#include "engine/mix/mix_driver.h"
#include "engine/mix/mix_kernel_set.h"
#include "engine/mix/mixing_methods.h"

namespace qv2 {

using mix::mixVoice;
using mix::SampleFormat;

void MixMono8(TVoice* voice, TMixCall* call) {
    mixVoice<SampleFormat::Mono8, false>(voice, call);
}
void MixStereo8(TVoice* voice, TMixCall* call) {
    mixVoice<SampleFormat::Stereo8, false>(voice, call);
}
void MixMono16(TVoice* voice, TMixCall* call) {
    mixVoice<SampleFormat::Mono16, false>(voice, call);
}
void MixStereo16(TVoice* voice, TMixCall* call) {
    mixVoice<SampleFormat::Stereo16, false>(voice, call);
}
void MixMono8Linear(TVoice* voice, TMixCall* call) {
    mixVoice<SampleFormat::Mono8, true>(voice, call);
}
void MixStereo8Linear(TVoice* voice, TMixCall* call) {
    mixVoice<SampleFormat::Stereo8, true>(voice, call);
}
void MixMono16Linear(TVoice* voice, TMixCall* call) {
    mixVoice<SampleFormat::Mono16, true>(voice, call);
}
void MixStereo16Linear(TVoice* voice, TMixCall* call) {
    mixVoice<SampleFormat::Stereo16, true>(voice, call);
}

namespace {

// Each set with its run table, best last.
struct KernelSetTable {
    MixKernelSet set;
    const mix::RunFn* table;
};
constexpr KernelSetTable KernelSetTables[] = {{MixKernelSet::Baseline, mix::BaselineRunTable.data()},
                                              {MixKernelSet::Avx2, mix::Avx2RunTable.data()},
                                              {MixKernelSet::Avx512, mix::Avx512RunTable.data()}};

} // namespace

bool MixKernelSetAvailable(MixKernelSet set) {
    switch (set) {
    case MixKernelSet::Baseline: return true;
#if defined(QV2_MIX_SIMD)
    case MixKernelSet::Avx2: return __builtin_cpu_supports("avx2") != 0;
    case MixKernelSet::Avx512:
        return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("avx512f") != 0 &&
               __builtin_cpu_supports("avx512bw") != 0;
#endif
    default: return false;
    }
}

void SelectMixKernelSet(MixKernelSet set) {
    const mix::RunFn* table = mix::BaselineRunTable.data();
    for (const KernelSetTable& entry : KernelSetTables)
        if (entry.set <= set && MixKernelSetAvailable(entry.set)) table = entry.table;
    mix::ActiveRunTable = table;
}

MixKernelSet ActiveMixKernelSet() {
    for (const KernelSetTable& entry : KernelSetTables)
        if (mix::ActiveRunTable == entry.table) return entry.set;
    return MixKernelSet::Baseline;
}

} // namespace qv2
