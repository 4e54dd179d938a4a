// What extended modules and extended instruments (".xm", ".xi") store of an instrument the same way: the
// sample of each of 96 notes, 12-point volume and panning envelopes with their counts, loops and flags,
// auto-vibrato and fade-out, and the 40-byte sample header; and the tuning that stands in for a sample rate.
#pragma once

#include <cstddef>

#include "core/song_types.h"

namespace qv2 {

inline constexpr int XMEnvelopePoints = 12;
inline constexpr u8 XMSixteenBit = 0x10; // in the sample type
inline constexpr u16 XMRate = 8363;      // the rate every XM and XI sample plays C-4 at

#pragma pack(push, 1)

struct XMInstrumentBlock {
    u8 NoteMap[96];
    TEnvelopePoint VolumePoints[XMEnvelopePoints];
    TEnvelopePoint PanningPoints[XMEnvelopePoints];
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
};

struct XMSampleHeader {
    u32 Length;     // bytes
    u32 LoopStart;  // bytes
    u32 LoopLength; // bytes
    u8 Volume;      // 0..64
    s8 FineTune;    // 1/128 semitone
    u8 Type;        // bits 0..2 loop type, bit 4 16-bit data
    u8 Panning;     // 0..255
    s8 RelativeNote;
    u8 Reserved;
    char Name[22];
};

#pragma pack(pop)

static_assert(sizeof(XMInstrumentBlock) == 208);
static_assert(offsetof(XMInstrumentBlock, VolumePoints) == 96 &&
              offsetof(XMInstrumentBlock, VolumeCount) == 192);
static_assert(offsetof(XMInstrumentBlock, VolumeFlags) == 200 && offsetof(XMInstrumentBlock, FadeOut) == 206);
static_assert(sizeof(XMSampleHeader) == 40);
static_assert(offsetof(XMSampleHeader, Volume) == 12 && offsetof(XMSampleHeader, RelativeNote) == 16);
static_assert(offsetof(XMSampleHeader, Name) == 18);

// The song's loop type of a sample type byte's loop bits: both loop bits (3) is ping-pong, 4..7 none.
inline constexpr u8 XMLoopType(u8 type) {
    constexpr u8 types[8] = {LoopNone, LoopForward, LoopPingPong, LoopPingPong,
                             LoopNone, LoopNone,    LoopNone,     LoopNone};
    return types[type & 7];
}

// Into the instrument: note map (sample numbers above what the mode holds become 0), both envelopes (at most
// 12 points, sustain and loop points among them), vibrato and fade-out. The envelope tables are the caller's.
void ApplyXMInstrumentBlock(u8 instrument, const XMInstrumentBlock& block, bool xmMode);

// From the instrument: its first 12 envelope points, counts of at most 12 and points among them.
XMInstrumentBlock XMInstrumentBlockOf(u8 instrument);

// The tuning that plays a sample of the given rate at 8363 Hz: the rate's distance from 8363 Hz in
// semitones, rounded, added to the relative note (kept within a byte), and the rest in 1/128 semitones added
// to the fine-tune, carried into the relative note when the fine-tune would leave -128..127. A rate of 0
// changes nothing but the relative note's range.
struct XMTuning {
    s8 relativeNote;
    s8 fineTune;
};
XMTuning RetuneForXM(u32 rate, int relativeNote, s8 fineTune);

} // namespace qv2
