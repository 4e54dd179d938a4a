// FastTracker's XI instrument on disk: "Extended Instrument: ", name[22], $1A, tracker name[20], version,
// the sample of each of 96 notes, 12-point volume and panning envelopes with their counts, loops and flags,
// auto-vibrato and fade-out, 22 reserved bytes, the sample count at offset 296, 40-byte sample headers,
// then each sample's data delta-coded mono.
#pragma once

#include <cstddef>

#include "core/song_types.h"

namespace qv2::xifile {

inline constexpr int XIPoints = 12;

#pragma pack(push, 1)
struct XIHeader {
    char Magic[21]; // "Extended Instrument: "
    char Name[22];
    u8 Separator; // $1A
    char Tracker[20];
    u16 Version;
    u8 NoteMap[96];
    TEnvelopePoint VolumePoints[XIPoints];
    TEnvelopePoint PanningPoints[XIPoints];
    u8 VolumeCount;
    u8 PanningCount;
    u8 VolumeSustain;
    u8 VolumeLoopStart;
    u8 VolumeLoopEnd;
    u8 PanningSustain;
    u8 PanningLoopStart;
    u8 PanningLoopEnd;
    u8 VolumeFlags;
    u8 PanningFlags;
    u8 VibratoType;
    u8 VibratoSweep;
    u8 VibratoDepth;
    u8 VibratoRate;
    u16 FadeOut;
    u8 Reserved[22];
    u16 SampleCount;
};

struct XISampleHeader {
    u32 Length;     // bytes
    u32 LoopStart;  // bytes
    u32 LoopLength; // bytes
    u8 Volume;      // 0..64
    s8 FineTune;    // 1/128 semitone
    u8 Type;        // bits 0..1 loop type, bit 4 16-bit
    u8 Panning;     // 0..255
    s8 RelativeNote;
    u8 Reserved;
    char Name[22];
};
#pragma pack(pop)
static_assert(sizeof(XIHeader) == 298);
static_assert(offsetof(XIHeader, NoteMap) == 66 && offsetof(XIHeader, VolumePoints) == 162);
static_assert(offsetof(XIHeader, PanningPoints) == 210 && offsetof(XIHeader, VolumeCount) == 258);
static_assert(offsetof(XIHeader, VolumeFlags) == 266 && offsetof(XIHeader, VibratoType) == 268);
static_assert(offsetof(XIHeader, FadeOut) == 272 && offsetof(XIHeader, SampleCount) == 296);
static_assert(sizeof(XISampleHeader) == 40 && offsetof(XISampleHeader, Volume) == 12);
static_assert(offsetof(XISampleHeader, RelativeNote) == 16 && offsetof(XISampleHeader, Name) == 18);

inline constexpr char Magic[] = "Extended Instrument: ";
inline constexpr char TrackerName[] = "Quorvalind 2.0";
inline constexpr u16 WrittenVersion = 0x0102;
inline constexpr u8 Sixteen = 0x10;
inline constexpr u32 XIRate = 8363;

} // namespace qv2::xifile
