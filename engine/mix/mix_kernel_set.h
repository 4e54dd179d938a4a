// The instruction set the built-in mix routines run on. Every set computes the same frames; they differ in
// speed only. Baseline is SSE2, which every x86-64 processor has (or the scalar loops elsewhere); Avx2 is the
// same SSE2 code compiled in the AVX2 encoding, whose three-operand forms need none of SSE2's register
// copies, with eight-frame forms of the commonest runs; Avx512 is Avx2 with sixteen-frame forms of those.
// Each set includes the one before it. InitPlayerCode selects the best set the processor has, before any
// render runs.
#pragma once

namespace qv2 {

enum class MixKernelSet : unsigned char { Baseline, Avx2, Avx512 };

// Whether this processor (and this build) can run the set.
bool MixKernelSetAvailable(MixKernelSet set);

// Makes the set the one every mix call uses; an unavailable set selects the best available set below it.
// Start-up and tests only: not while a render may run.
void SelectMixKernelSet(MixKernelSet set);

MixKernelSet ActiveMixKernelSet();

} // namespace qv2
