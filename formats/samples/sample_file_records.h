// On-disk headers of the sample files, byte for byte: the fixed headers the savers write (RIFF WAVE, AIFF,
// IFF 8SVX/16SV) and the native sample file's header. AIFF and IFF fields are big-endian.
#pragma once

#include <cstddef>

#include "core/song_types.h"

namespace qv2 {

#pragma pack(push, 1)

// A big-endian field of N bytes.
template <int N>
struct BigEndian {
    u8 bytes[N];
    void set(u32 v) {
        for (int i = 0; i < N; ++i) bytes[i] = static_cast<u8>(v >> (8 * (N - 1 - i)));
    }
    u32 get() const {
        u32 v = 0;
        for (int i = 0; i < N; ++i) v = (v << 8) | bytes[i];
        return v;
    }
};
using U16BE = BigEndian<2>;
using U32BE = BigEndian<4>;

struct WaveFileHeader {
    char Riff[4];  // "RIFF"
    u32 RiffSize;  // data bytes + 36
    char Wave[4];  // "WAVE"
    char Fmt[4];   // "fmt "
    u32 FmtSize;   // 16
    u16 FormatTag; // 1: PCM
    u16 Channels;
    u32 Rate;
    u32 BytesPerSecond;
    u16 BlockAlign; // bytes per frame
    u16 BitsPerSample;
    char Data[4]; // "data"
    u32 DataSize;
};

struct AiffFileHeader {
    char Form[4];   // "FORM"
    U32BE FormSize; // data bytes + 46
    char Aiff[4];   // "AIFF"
    char Comm[4];   // "COMM"
    U32BE CommSize; // 18
    U16BE Channels;
    U32BE Frames;
    U16BE SampleSize; // bits
    u8 Rate[10];      // 80-bit IEEE extended, most significant byte first
    char Ssnd[4];     // "SSND"
    U32BE SsndSize;   // data bytes + 8
    U32BE Offset;     // 0
    U32BE BlockSize;  // 0
};

struct IffFileHeader {
    char Form[4];   // "FORM"
    U32BE FormSize; // data bytes + 70
    char Type[4];   // "8SVX" or "16SV"
    char Name[4];   // "NAME"
    U32BE NameSize; // 22
    char NameText[22];
    char Vhdr[4];   // "VHDR"
    U32BE VhdrSize; // 20
    U32BE OneShotBytes;
    U32BE RepeatBytes;
    U32BE SamplesPerHighCycle;
    U16BE Rate;
    u8 Octaves;     // 1
    u8 Compression; // 0: none
    U32BE Volume;   // 16.16 fixed point, $00010000 full
    char Body[4];   // "BODY"
    U32BE BodySize;
};

// The native sample file: this header, the song's own header record (TSampleHeader for kind 0,
// TXMSampleHeader for kind 1, HeaderSize bytes of which the record's are used), then the delta-coded data.
struct QvsFileHeader {
    char Magic[4]; // "QVS2"
    u16 Kind;      // 0 bank sample, 1 XM sample
    char Name[32]; // zero-padded; a full name has no terminator
    u32 HeaderSize;
};

#pragma pack(pop)

static_assert(sizeof(WaveFileHeader) == 44);
static_assert(offsetof(WaveFileHeader, FormatTag) == 20 && offsetof(WaveFileHeader, Rate) == 24);
static_assert(offsetof(WaveFileHeader, BlockAlign) == 32 && offsetof(WaveFileHeader, DataSize) == 40);
static_assert(sizeof(AiffFileHeader) == 54);
static_assert(offsetof(AiffFileHeader, Channels) == 20 && offsetof(AiffFileHeader, Frames) == 22);
static_assert(offsetof(AiffFileHeader, Rate) == 28 && offsetof(AiffFileHeader, Ssnd) == 38);
static_assert(offsetof(AiffFileHeader, BlockSize) == 50);
static_assert(sizeof(IffFileHeader) == 78);
static_assert(offsetof(IffFileHeader, NameText) == 20 && offsetof(IffFileHeader, Vhdr) == 42);
static_assert(offsetof(IffFileHeader, Rate) == 62 && offsetof(IffFileHeader, Octaves) == 64);
static_assert(offsetof(IffFileHeader, Volume) == 66 && offsetof(IffFileHeader, BodySize) == 74);
static_assert(sizeof(QvsFileHeader) == 42 && offsetof(QvsFileHeader, HeaderSize) == 38);

} // namespace qv2
