// The generated song of `qv2-render --stress`: a given number of voices always sounding, on looped 16-bit
// samples, every track replacing its oldest note every 8 rows, a vibrato command on every row.
#pragma once

#include <cstdint>

namespace qv2::bench {

struct StressSong {
    int voices;     // 1..128
    double seconds; // at least this much audio: whole patterns of the song
    int positions;  // order positions built
    int tracks;     // song tracks in use
};

// Builds the song into the (new) song state and returns its shape; false when voices is out of range.
bool BuildStressSong(int voices, double seconds, StressSong& song);

} // namespace qv2::bench
