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

bool MixKernelSetAvailable(MixKernelSet set) {
    if (set == MixKernelSet::Baseline) return true;
#if defined(QV2_MIX_SIMD)
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

void SelectMixKernelSet(MixKernelSet set) {
    const bool avx2 = set == MixKernelSet::Avx2 && MixKernelSetAvailable(set);
    mix::ActiveRunTable = avx2 ? mix::Avx2RunTable.data() : mix::BaselineRunTable.data();
}

MixKernelSet ActiveMixKernelSet() {
    return mix::ActiveRunTable == mix::Avx2RunTable.data() ? MixKernelSet::Avx2 : MixKernelSet::Baseline;
}

} // namespace qv2
