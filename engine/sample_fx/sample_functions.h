// The sample functions of the sample menu: a table of 8 groups of 64 routines with one calling interface, so
// that a menu item calls its routine by group and tag. Group 0 holds the built-ins: Normalize, Reverse, Fade
// in and Fade out (one routine), Resample and Delay. They run on the user-interface thread; Normalize,
// Reverse and Fade change the data in place on the selection, Resample and Delay replace the sample's data
// block.
#pragma once

#include "core/song_types.h"
#include "qv2/extension.h"

namespace qv2 {

inline constexpr int SampleFunctionGroups = 8;
inline constexpr int SampleFunctionsPerGroup = 64;

// Addressed as group * 64 + tag; a nil Proc is no function.
inline TSampleFunction SampleFunctions[SampleFunctionGroups * SampleFunctionsPerGroup] = {};

enum SampleFunctionTag : u32 {
    SampleNormalize = 0,
    SampleReverse = 1,
    SampleFadeIn = 2,
    SampleFadeOut = 3,
    SampleResample = 4,
    SampleDelay = 5,
};

// Start-up: the six built-in entries of group 0.
void RegisterSampleFunctions();

// The built-ins (tag, instrument, sample, data, size in bytes, selection start and end in frames, bytes per
// sample, channels). Data of another form (bytes or channels outside 1..2) is left alone.
u32 NormalizeSample(u32, u32, u32, s8* data, u32 size, u32 selStart, u32 selEnd, u32 bytes, u32 channels);
u32 ReverseSample(u32, u32, u32, s8* data, u32 size, u32 selStart, u32 selEnd, u32 bytes, u32 channels);
// Tag 2 fades in, tag 3 out.
u32 FadeSample(u32 tag, u32, u32, s8* data, u32 size, u32 selStart, u32 selEnd, u32 bytes, u32 channels);
// The whole sample at a new rate the user gives; the sample is found by instrument and sample (XM mode: the
// instrument and its sample slot; otherwise the bank sample).
u32 ResampleSample(u32, u32 instrument, u32 sample, s8*, u32, u32, u32, u32, u32);
// One channel of a stereo sample moves later by the frames the user gives.
u32 DelaySample(u32, u32 instrument, u32 sample, s8*, u32, u32, u32, u32, u32 channels);

} // namespace qv2
