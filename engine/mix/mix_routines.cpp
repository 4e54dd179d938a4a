// The eight built-in mix routines: one per sample format and interpolation, each the driver instantiated for
// it. Their C linkage comes from the declarations in mixing_methods.h.
#include "engine/mix/mix_driver.h"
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

} // namespace qv2
