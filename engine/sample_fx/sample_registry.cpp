/*
 * Fills group 0 of the function table by tag; FadeSample is entered twice, and only DelaySample
 * carries the stereo flag.
 */
#include "engine/sample_fx/sample_functions.h"

namespace qv2 {

void RegisterSampleFunctions() {
    TSampleFunction* group0 = SampleFunctions;
    group0[SampleNormalize] = {NormalizeSample, 0};
    group0[SampleReverse] = {ReverseSample, 0};
    group0[SampleFadeIn] = {FadeSample, 0};
    group0[SampleFadeOut] = {FadeSample, 0};
    group0[SampleResample] = {ResampleSample, 0};
    group0[SampleDelay] = {DelaySample, QV2_SAMPLE_FN_STEREO};
}

} // namespace qv2
