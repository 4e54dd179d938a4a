// The four built-in sample file formats: the native sample file (".qvs"), RIFF WAVE, AIFF (and uncompressed
// AIFF-C on reading) and IFF 8SVX/16SV. Each load and save procedure has the registry's interface: it
// addresses its target by Instrument, Slot and Kind, reports its own failures in a message box and returns 0
// on success. A load reads at most MaxBytes bytes of sample data when MaxBytes is above 0, and takes a name
// from the file only when MaxBytes is 0.
#pragma once

#include "core/song_types.h"

namespace qv2 {

s32 LoadQV2Sample(const char* fileName, u8 instrument, u8 slot, u8 kind, s32 reserved, s32 maxBytes);
s32 SaveQV2Sample(const char* fileName, u8 instrument, u8 slot, u8 kind, s32 reserved);
s32 LoadWaveSample(const char* fileName, u8 instrument, u8 slot, u8 kind, s32 reserved, s32 maxBytes);
s32 SaveWaveSample(const char* fileName, u8 instrument, u8 slot, u8 kind, s32 reserved);
s32 LoadAIFFSample(const char* fileName, u8 instrument, u8 slot, u8 kind, s32 reserved, s32 maxBytes);
s32 SaveAIFFSample(const char* fileName, u8 instrument, u8 slot, u8 kind, s32 reserved);
s32 LoadIFFSample(const char* fileName, u8 instrument, u8 slot, u8 kind, s32 reserved, s32 maxBytes);
s32 SaveIFFSample(const char* fileName, u8 instrument, u8 slot, u8 kind, s32 reserved);

} // namespace qv2
