// The native module file (".qv2") on disk: its fixed records, flags, versions and the sizes of the records
// that follow them. All numbers little-endian; text fields are padded with zero bytes and a full field has
// no terminator.
//
// File: header; drums block (when the drum marker is non-zero); u32 chunk-area size A and A bytes of chunks
// ("TRKS", "MSG\0", "SUM\0", "TMAP", others skipped); then patterns, drum patterns, automation, 255
// instrument records, 256 sample-header records, the instrument slots and the sample data.
#pragma once

#include <cstddef>

#include "core/song_types.h"

namespace qv2::qv2file {

#pragma pack(push, 1)
struct Header {
    char Magic[4]; // "QV20", any ASCII case
    u32 AuthorId;
    u16 Version;
    char Tracker[32]; // "Quorvalind 2.0" when written; not read
    char Title[64];
    u16 SongLength;
    u16 RestartPosition;
    u16 Patterns; // pattern records that follow
    u16 Tracks;
    u16 TickLength; // frames per tick at 44100 Hz
    u8 Speed;
    u8 RowsPerBeat;
    u32 Flags;
    u16 Instruments; // highest instrument number in use
    u16 Samples;     // highest sample with data + 1
    u8 Orders[256];
    u16 DrumMarker; // non-zero: the drums block follows
};

struct DrumsBlock {
    u16 Patterns;
    u16 Samples[8];
    u8 Orders[256];
};

struct ChunkHeader {
    char Id[4];
    u32 Length; // data bytes that follow
};

// One song or drum track in "TRKS".
struct TrackRecord {
    u16 Volume;
    u8 EffectEnabled; // any non-zero value is on
    u8 Output;
    u16 EffectId; // low 16 bits of the effect's Id
    u16 SavedParams[64][8];
};
#pragma pack(pop)

static_assert(sizeof(Header) == 384);
static_assert(offsetof(Header, Version) == 8 && offsetof(Header, Tracker) == 10);
static_assert(offsetof(Header, Title) == 42 && offsetof(Header, SongLength) == 106);
static_assert(offsetof(Header, Patterns) == 110 && offsetof(Header, TickLength) == 114);
static_assert(offsetof(Header, Speed) == 116 && offsetof(Header, Flags) == 118);
static_assert(offsetof(Header, Instruments) == 122 && offsetof(Header, Orders) == 126);
static_assert(offsetof(Header, DrumMarker) == 382);
static_assert(sizeof(DrumsBlock) == 274 && offsetof(DrumsBlock, Orders) == 18);
static_assert(sizeof(ChunkHeader) == 8);
static_assert(sizeof(TrackRecord) == 1030 && offsetof(TrackRecord, SavedParams) == 6);

inline constexpr char Magic[] = "QV20";
inline constexpr char TrackerName[] = "Quorvalind 2.0";
inline constexpr u16 DrumMarkerOn = 0x010A;

// Versions: the writer's, and the layouts older files have below each.
inline constexpr u16 CurrentVersion = 0x0207;
inline constexpr u16 VersionSynthFlags = 0x0201;      // below: 106-byte instrument records
inline constexpr u16 VersionEnvelopeMask = 0x0202;    // below: the old instrument tail
inline constexpr u16 VersionWideAutomation = 0x0203;  // below: u16 automation mask and effect Id
inline constexpr u16 VersionAutomationRows = 0x0204;  // below: automation points in ticks
inline constexpr u16 VersionDelayTicks = 0x0205;      // below: delay times in samples
inline constexpr u16 VersionInstrumentsUsed = 0x0207; // below: instrument existence rebuilt

// Header flags.
inline constexpr u32 FlagPacked = 1;             // patterns are stored packed
inline constexpr u32 FlagAutomation = 2;         // the automation section is present
inline constexpr u32 FlagDrumAutomation = 8;     // ... with the drum tracks
inline constexpr u32 FlagMasterAutomation = 16;  // ... with the master track
inline constexpr u32 FlagPatternChunks = 32;     // a chunk list follows each pattern record
inline constexpr u32 FlagDrumPatternChunks = 64; // ... each drum pattern record
inline constexpr u32 FlagInstrumentChunks = 128; // ... each instrument record

// Instrument records: the part of TInstrument before the synthesizer block (106 bytes before version
// $0201), the synthesizer block, and the sizes W the writer stores. A stored W of 32 means a full record.
inline constexpr u32 InstrumentHead = 108;
inline constexpr u32 OldInstrumentHead = 106;
inline constexpr u32 SynthBlock = 32;
inline constexpr u32 InstrumentRecord = InstrumentHead + 4 * 72;            // 396
inline constexpr u32 InstrumentRecordSynth = InstrumentRecord + SynthBlock; // 428
inline constexpr u32 ShortRecordMarker = 32;
// The old instrument tail: volume and panning envelope headers, their points, the synthesizer block.
inline constexpr u32 OldTailBytes = 8 + 8 + 64 + 64 + SynthBlock; // 176
inline constexpr u32 EnvelopeMaskAll = 15;

// Sample headers: the first 26 bytes of TSampleHeader (Size .. BeatLength); up to 32 are kept.
inline constexpr u32 SampleHeaderBytes = 26;

// A kept-on-disk sample's path record: u32 length, 12 zero bytes, the path; up to 260 bytes are kept.
inline constexpr u32 PathRecordGap = 12;
inline constexpr u32 MaxStoredPath = 260;

inline constexpr int InstrumentRecords = 255;
inline constexpr int SampleRecords = 256;

} // namespace qv2::qv2file
