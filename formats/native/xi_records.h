// FastTracker's XI instrument on disk: "Extended Instrument: ", name[22], $1A, tracker name[20], version,
// the sample of each of 96 notes, 12-point volume and panning envelopes with their counts, loops and flags,
// auto-vibrato and fade-out, 22 reserved bytes, the sample count at offset 296, 40-byte sample headers,
// then each sample's data delta-coded mono.
#pragma once

#include <cstddef>

#include "core/song_types.h"
#include "formats/modules/xm_instrument_block.h"

namespace qv2::xifile {

#pragma pack(push, 1)
struct XIHeader {
    char Magic[21]; // "Extended Instrument: "
    char Name[22];
    u8 Separator; // $1A
    char Tracker[20];
    u16 Version;
    XMInstrumentBlock Block; // note map, envelopes, vibrato, fade-out, as in XM files
    u8 Reserved[22];
    u16 SampleCount;
};
#pragma pack(pop)
static_assert(sizeof(XIHeader) == 298);
static_assert(offsetof(XIHeader, Block) == 66 && offsetof(XIHeader, SampleCount) == 296);

// XI sample headers are XM's.
using XISampleHeader = XMSampleHeader;

inline constexpr char Magic[] = "Extended Instrument: ";
inline constexpr char TrackerName[] = "Quorvalind 2.0";
inline constexpr u16 WrittenVersion = 0x0102;

} // namespace qv2::xifile
