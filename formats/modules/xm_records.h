// The records of an extended module (".xm"), little-endian, byte for byte: the file header, the pattern
// header and the instrument header (its part after the sample count only when the instrument has samples);
// the instrument block and the sample header that XI files share are in xm_instrument_block.h.
#pragma once

#include <cstddef>

#include "core/song_types.h"
#include "formats/modules/xm_instrument_block.h"

namespace qv2 {

inline constexpr char XMMagic[] = "Extended Module: "; // 17 characters
inline constexpr std::size_t XMMagicLength = 17;
inline constexpr char XMTrackerName[] = "Quorvalind 2.0"; // 14 characters
inline constexpr u16 XMVersion = 0x0104;
inline constexpr u32 XMHeaderSize = 276; // counted from the header-size field
inline constexpr u32 XMHeaderSizeOffset = 60;

#pragma pack(push, 1)

struct XMFileHeader {
    char Magic[17];
    char Title[20];
    u8 Separator;     // $1A
    char Tracker[20]; // "Quorvalind 2.0", 0, the author id (u32), 0 when this program wrote it
    u16 Version;
    u32 HeaderSize;
    u16 SongLength;
    u16 RestartPosition;
    u16 Channels;
    u16 Patterns;
    u16 Instruments;
    u16 Flags; // bit 0: linear frequency table
    u16 Tempo; // ticks per row
    u16 BPM;
    u8 Orders[256];
};

struct XMPatternHeader {
    u32 HeaderLength; // 9
    u8 Packing;       // 0
    u16 Rows;
    u16 PackedSize; // 0: an empty pattern without data
};

// The first 29 bytes of every instrument header.
struct XMInstrumentHeader {
    u32 HeaderSize;
    char Name[22];
    u8 Type;
    u16 SampleCount;
};

// What follows the sample count when the instrument has samples.
struct XMInstrumentBody {
    u32 SampleHeaderSize;
    XMInstrumentBlock Block;
    u8 Reserved[2];
};

#pragma pack(pop)

static_assert(sizeof(XMFileHeader) == 336);
static_assert(offsetof(XMFileHeader, Tracker) == 38 && offsetof(XMFileHeader, Version) == 58);
static_assert(offsetof(XMFileHeader, HeaderSize) == XMHeaderSizeOffset);
static_assert(offsetof(XMFileHeader, SongLength) == 64 && offsetof(XMFileHeader, Channels) == 68);
static_assert(offsetof(XMFileHeader, Flags) == 74 && offsetof(XMFileHeader, Orders) == 80);
static_assert(sizeof(XMFileHeader) - XMHeaderSizeOffset == XMHeaderSize);
static_assert(sizeof(XMPatternHeader) == 9);
static_assert(sizeof(XMInstrumentHeader) == 29);
static_assert(sizeof(XMInstrumentBody) == 214);
static_assert(offsetof(XMInstrumentBody, Block) == 4);
// 29 + 214 = 243, the part of the header the reader uses; the writer adds 20 zero bytes (263).
static_assert(sizeof(XMInstrumentHeader) + sizeof(XMInstrumentBody) == 243);

} // namespace qv2
