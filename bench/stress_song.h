// The generated song of `qv2-render --stress`: a given number of voices always sounding, on looped 16-bit
// samples, every track replacing its oldest note every 8 rows, a vibrato command on every row.
#pragma once

#include <cstdint>

#include "core/song_types.h"

namespace qv2::bench {

struct StressSong {
    int voices;     // 1..128
    double seconds; // at least this much audio: whole patterns of the song
    int positions;  // order positions built
    int tracks;     // song tracks in use
};

// The data of a one-cycle 16-bit mono sample of `frames` frames: a few harmonics, different for every kind
// (a sample data block, see song_blocks.h); nullptr when memory is short.
s8* NewHarmonicSample(u32 frames, int kind);

// Builds the song into the (new) song state and returns its shape; false when voices is out of range.
bool BuildStressSong(int voices, double seconds, StressSong& song);

} // namespace qv2::bench
